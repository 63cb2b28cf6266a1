#!/usr/bin/env python3
"""Checks every #include of the tree against the layering rules.

    check_layers.py ROOT [--rules FILE]

Reads the .h and .cpp files of the directories the rules scan, resolves each
include to the file the compiler would take (a quoted include first beside
the including file, then under the include roots) and reports, with file and
line:
- an include of a folder the including folder's rule does not name;
- an include of test support from code that is no test;
- a third-party header (Qt, SQLite) outside the folders allowed to use it;
- a quoted include that names no file of the tree and no system header;
- an include that names files under two include roots;
as well as a file outside every folder and a folder without a rule.
Exits 0 when the tree keeps the rules, 1 when it does not. The rules and how
they are read: layers.toml beside this script.
"""

import argparse
import fnmatch
import os
import posixpath
import re
import sys
import tomllib
from dataclasses import dataclass
from pathlib import Path, PurePosixPath

RULES_FILE = Path(__file__).with_name("layers.toml")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".cpp")
# Where a quoted include that is not ours may still be found.
SYSTEM_DIRS = [Path("/usr/include"), Path("/usr/local/include")]


@dataclass(frozen=True)
class Violation:
    file: str  # relative to the tree's root; a folder for a folder's finding
    line: int  # 0 when the finding is about the file or folder itself
    include: str  # as written: "dlg/model.h" or <QWidget>; "" without include
    rule: str

    def __str__(self):
        where = f"{self.file}:{self.line}" if self.line else self.file
        what = f" #include {self.include}:" if self.include else ""
        return f"{where}:{what} {self.rule}"


def matches(name, patterns):
    return any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns)


def load_rules(path):
    with open(path, "rb") as f:
        return tomllib.load(f)


class Tree:
    """The scanned files and folders of one tree under one set of rules."""

    def __init__(self, root, rules):
        self.root = Path(root)
        self.rules = rules
        self.files = sorted(self._walk(lambda name: name.endswith(SOURCE_SUFFIXES)))
        self.folders = self._folders()
        self.support_folders = {f for f in self.folders if matches(f, rules.get("test_support", []))}
        # A library folder's parent is an include root; the tree's root is not.
        self.include_roots = sorted({posixpath.dirname(f) for f in self.folders} - {""})
        self._below = {}
        # The same includes recur in most files: each lookup is made once.
        self._allowed = {}
        self._under_roots = {}
        self._is_file = {}

    def _walk(self, wanted):
        """Relative paths of the files of the scanned directories whose name is `wanted`."""
        for top in self.rules["scan"]:
            for dirpath, _, filenames in os.walk(self.root / top):
                base = Path(dirpath).relative_to(self.root).as_posix()
                yield from (posixpath.join(base, name) for name in filenames if wanted(name))

    def _folders(self):
        with_cmake = {posixpath.dirname(p) for p in self._walk(lambda name: name == "CMakeLists.txt")}
        named = {k for k in self.rules["may_include"] if "*" not in k and (self.root / k).is_dir()}
        return with_cmake | named

    def folder_of(self, path):
        """The deepest folder holding `path`, None when no folder does."""
        for parent in PurePosixPath(path).parents:
            if str(parent) in self.folders:
                return str(parent)
        return None

    def rule_of(self, folder):
        """The patterns of the folders `folder` may include; None without rule."""
        for key, patterns in self.rules["may_include"].items():
            if fnmatch.fnmatchcase(folder, key):
                return patterns
        return None

    def allowed(self, folder):
        if folder not in self._allowed:
            patterns = self.rule_of(folder) or []
            self._allowed[folder] = {f for f in self.folders if f != folder and matches(f, patterns)}
        return self._allowed[folder]

    def below(self, folder):
        """Every folder `folder` may include, directly or through others."""
        if folder not in self._below:
            seen, todo = set(), [folder]
            while todo:
                for f in self.allowed(todo.pop()) - seen:
                    seen.add(f)
                    todo.append(f)
            self._below[folder] = seen - {folder}
        return self._below[folder]

    def test_extra(self, folder):
        """Folders the tests of `folder` may include besides what it depends on."""
        for key, patterns in self.rules.get("tests_may_include", {}).items():
            if fnmatch.fnmatchcase(folder, key):
                return {f for f in self.folders if matches(f, patterns)}
        return set()

    def is_test_support(self, path, folder):
        return "tests" in PurePosixPath(path).parts[:-1] or folder in self.support_folders

    def is_test_code(self, path, folder):
        return self.is_test_support(path, folder) or matches(folder, self.rules.get("test_code", []))

    def resolve(self, path, quoted, name):
        """The files an include names, as the compiler searches for them."""
        if quoted:
            beside = self._existing(posixpath.dirname(path), name)
            if beside:
                return [beside]
        if name not in self._under_roots:
            hits = (self._existing(root, name) for root in self.include_roots)
            self._under_roots[name] = list(dict.fromkeys(hit for hit in hits if hit))
        return list(self._under_roots[name])

    def _existing(self, base, name):
        path = posixpath.normpath(posixpath.join(base, name))
        if path.startswith("../"):
            return None
        if path not in self._is_file:
            self._is_file[path] = os.path.isfile(os.path.join(self.root, path))
        return path if self._is_file[path] else None

    def violations(self):
        found = [Violation(f, 0, "", "folder has no rule in [may_include]")
                 for f in sorted(self.folders) if self.rule_of(f) is None]
        for path in self.files:
            found.extend(self.check_file(path))
        return found

    def check_file(self, path):
        folder = self.folder_of(path)
        if folder is None:
            yield Violation(path, 0, "", "file belongs to no folder")
            return
        text = (self.root / path).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted, name = m.group(1) == '"', m.group(2)
            rule = self.include_rule(path, folder, quoted, name)
            if rule:
                yield Violation(path, number, f'"{name}"' if quoted else f"<{name}>", rule)

    def include_rule(self, path, folder, quoted, name):
        """The rule an include breaks, None when it keeps them all."""
        hits = self.resolve(path, quoted, name)
        if len(hits) > 1:
            return "names more than one file: " + ", ".join(hits)
        if hits:
            return self.edge_rule(path, folder, hits[0])
        return self.outside_rule(folder, quoted, name)

    def edge_rule(self, path, folder, target):
        target_folder = self.folder_of(target)
        if target_folder is None:
            return f"{target} belongs to no folder"
        test = self.is_test_code(path, folder)
        if self.is_test_support(target, target_folder) and not test:
            return f"only tests may include test support ({target})"
        if target_folder == folder:
            return None
        if test:
            if target_folder in self.below(folder) | self.support_folders | self.test_extra(folder):
                return None
            return f"tests of {folder} may include only test support and what {folder} depends on, not {target_folder}"
        if target_folder in self.allowed(folder):
            return None
        return f"{folder} may not include {target_folder}"

    def outside_rule(self, folder, quoted, name):
        for header in self.rules.get("headers", []):
            if matches(name, header["includes"]) and not matches(folder, header["folders"]):
                return f"{header['name']} headers only in {', '.join(header['folders'])}"
        if quoted and matches(name, self.rules.get("generated", [])):
            return None
        if quoted and not any((d / name).is_file() for d in SYSTEM_DIRS):
            return "names no file of the tree and no system header"
        return None


def main(argv=None):
    parser = argparse.ArgumentParser(description="Checks the includes of the tree against the layering rules.")
    parser.add_argument("root", type=Path, help="the tree's top folder")
    parser.add_argument("--rules", type=Path, default=RULES_FILE, help="the rules (default: %(default)s)")
    args = parser.parse_args(argv)
    tree = Tree(args.root, load_rules(args.rules))
    violations = tree.violations()
    for v in violations:
        print(v)
    if violations:
        print(f"{len(violations)} finding(s) against the layering rules in {args.rules}")
        return 1
    print(f"{len(tree.files)} files keep the layering rules")
    return 0


if __name__ == "__main__":
    sys.exit(main())
