#pragma once
// Compound files (the structured-storage format of form libraries and office
// documents): a tree of named storages and streams. A file is read whole into
// memory and written whole to a new file that is renamed over the old one, so
// a failure never leaves half a file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvx::cfb {

// Element names are limited to 31 UTF-16 units by the format.
constexpr std::size_t kMaxNameLength = 31;

struct Node {
    std::string name;                // UTF-8
    bool storage = false;            // storage (directory) or stream
    std::vector<std::uint8_t> data;  // stream bytes
    std::vector<Node> children;      // storages only, in file order

    // Child of that name, compared without regard to case as the format does;
    // null when absent.
    const Node* child(std::string_view childName) const;
    Node* child(std::string_view childName);
    // Appends a child storage or stream and returns it.
    Node& addStorage(std::string childName);
    Node& addStream(std::string childName, std::vector<std::uint8_t> bytes);
};

// Reads the file into a tree whose root is a storage. On failure returns
// false and sets error (a German text for the user).
bool readFile(const std::string& path, Node& root, std::string& error);
bool readMemory(const std::vector<std::uint8_t>& bytes, Node& root, std::string& error);

// Writes the tree as a compound file that replaces path whole
// (WriteFileAtomically). Names longer than the format allows are refused
// before anything is written.
bool writeFile(const std::string& path, const Node& root, std::string& error);

// True when the file starts with the compound-file signature.
bool isCompoundFile(const std::string& path);

}  // namespace qvx::cfb
