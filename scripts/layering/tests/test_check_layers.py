"""The layering checker on a small tree (fixture/): clean as it is, broken
by one added include or file per case."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
CHECKER = HERE.parent / "check_layers.py"
FIXTURE = HERE / "fixture"
sys.path.insert(0, str(CHECKER.parent))

import check_layers  # noqa: E402

# name, lines appended to files (created when missing), the file reported, a
# part of the rule reported.
CASES = [
    ("lower folder includes a higher one",
     {"lib/core/core.cpp": '#include "store/store.h"'}, "lib/core/core.cpp", "lib/core may not include lib/store"),
    ("relative include into a higher folder",
     {"lib/core/core.cpp": '#include "../store/store.h"'}, "lib/core/core.cpp", "lib/core may not include lib/store"),
    ("only tests reach past the folders named",
     {"ui/view/view.h": '#include "core/core.h"'}, "ui/view/view.h", "ui/view may not include lib/core"),
    ("test includes a higher folder",
     {"lib/core/tests/core_test.cpp": '#include "store/store.h"'}, "lib/core/tests/core_test.cpp",
     "tests of lib/core may include only"),
    ("module includes the Qt view",
     {"mods/report/report.cpp": '#include "view/view.h"'}, "mods/report/report.cpp",
     "mods/report may not include ui/view"),
    ("test support outside tests",
     {"mods/report/report.cpp": '#include "testing/check.h"'}, "mods/report/report.cpp",
     "only tests may include test support"),
    ("another folder's test fixture outside tests",
     {"ui/view/view.h": '#include "store/tests/store_fixture.h"'}, "ui/view/view.h",
     "only tests may include test support"),
    ("Qt in a logic folder",
     {"lib/store/store.cpp": "#include <QString>"}, "lib/store/store.cpp", "Qt headers only in ui/view"),
    ("Qt by module path in a test without Qt",
     {"lib/core/tests/core_test.cpp": "#include <QtCore/QString>"}, "lib/core/tests/core_test.cpp",
     "Qt headers only in ui/view"),
    ("SQLite outside the store",
     {"lib/core/core.cpp": "#include <sqlite3.h>"}, "lib/core/core.cpp", "SQLite headers only in lib/store"),
    ("quoted include of no file",
     {"lib/core/core.cpp": '#include "core/missing.h"'}, "lib/core/core.cpp", "names no file of the tree"),
    ("file outside every folder",
     {"lib/loose.h": '#include "core/core.h"'}, "lib/loose.h", "file belongs to no folder"),
    ("two include roots hold the name",
     {"lib/view/view.h": "#pragma once"}, "ui/view/tests/view_test.cpp", "names more than one file"),
]


class LayeringCheckTest(unittest.TestCase):
    def setUp(self):
        # scripts/test.sh points temporary files into the build folder.
        base = os.environ.get("KONTORA_TEST_TMP")
        if base:
            os.makedirs(base, exist_ok=True)
        tmp = tempfile.TemporaryDirectory(dir=base)
        self.addCleanup(tmp.cleanup)
        self.tmp = tmp.name

    def tree_with(self, edits):
        """A copy of the fixture with a line appended to each file of `edits`
        (created when missing); returns the tree and the lines' numbers."""
        tree = Path(tempfile.mkdtemp(dir=self.tmp)) / "tree"
        shutil.copytree(FIXTURE, tree)
        numbers = {}
        for path, line in edits.items():
            file = tree / path
            file.parent.mkdir(parents=True, exist_ok=True)
            text = (file.read_text() if file.exists() else "") + line + "\n"
            file.write_text(text)
            numbers[path] = len(text.splitlines())
        return tree, numbers

    def violations(self, tree):
        return check_layers.Tree(tree, check_layers.load_rules(tree / "layers.toml")).violations()

    def test_the_clean_tree_passes(self):
        # Its tests reach down past their folder's rule, into another
        # folder's fixture and the test support, and use Qt in the view.
        self.assertEqual([], [str(v) for v in self.violations(FIXTURE)])

    def test_each_broken_rule_is_reported_at_its_file(self):
        for name, edits, file, rule in CASES:
            with self.subTest(name):
                found = self.violations(self.tree_with(edits)[0])
                self.assertTrue(any(v.file == file and rule in v.rule for v in found),
                                "\n".join(map(str, found)) or "nothing reported")

    def test_the_command_names_file_line_include_and_rule(self):
        tree, numbers = self.tree_with({"lib/core/core.cpp": '#include "store/store.h"'})
        run = subprocess.run([sys.executable, "-B", str(CHECKER), str(tree), "--rules", str(tree / "layers.toml")],
                             capture_output=True, text=True)
        self.assertEqual(1, run.returncode, run.stdout + run.stderr)
        line = numbers["lib/core/core.cpp"]
        self.assertIn(f'lib/core/core.cpp:{line}: #include "store/store.h": lib/core may not include lib/store',
                      run.stdout)


if __name__ == "__main__":
    unittest.main()
