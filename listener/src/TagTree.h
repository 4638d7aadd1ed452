// The tagged notation of descriptions, parsed exactly as the authoring
// program parses it, leniencies included:
// - a tag is the text from a "<" to the next ">" (anything but ">" inside);
// - the first tag opens the root; in a node, a tag beginning with "/" ends
//   it, any other tag opens a child; text between children is skipped;
// - the closing tag must be "/" followed by the header, compared over the
//   header's length only ("</NAMES>" closes "NAME"); a node whose closing
//   tag does not match is dropped with what it holds, and its parent goes
//   on after that closing tag;
// - a node without children has as body the text between its tags
//   (possibly empty; including what dropped children held); a node with
//   children has none;
// - the text ending inside a node, or before a tag is complete, yields no
//   tree at all; the empty-element form ("<NAME/>") is not recognised: it
//   opens a child that is never closed;
// - a child deeper than MAX_DEPTH below the root is not made: its opening
//   tag is skipped and what follows is read at its parent's level.
// Nodes are views into the text, which must outlive the tree. The parse
// uses no recursion, and the nodes kept are bounded by the text's length
// (each needs an opening and a closing tag).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qlisten
{

class TagTree
{
public:
    static constexpr int MAX_DEPTH = 256;
    static constexpr int NONE = -1;

    // False when the text holds no complete root element (or is longer
    // than 4 GB); the tree is then empty.
    bool parse(std::string_view text);
    bool empty() const { return m_nodes.empty(); }

    // Node 0 is the root.
    static constexpr int ROOT = 0;
    std::string_view header(int node) const;
    // The body, or nothing when the node has children.
    std::optional<std::string_view> body(int node) const;
    int firstChild(int node) const { return m_nodes[node].firstChild; }
    int nextSibling(int node) const { return m_nodes[node].nextSibling; }
    bool hasChildren(int node) const { return m_nodes[node].firstChild != NONE; }
    // The first child with that header, or NONE.
    int child(int node, std::string_view header) const;

private:
    static constexpr uint32_t NO_BODY = UINT32_MAX;
    struct Node {
        uint32_t headerOffset;
        uint32_t headerSize;
        uint32_t bodyOffset;
        uint32_t bodySize; // NO_BODY when the node has children
        int32_t firstChild;
        int32_t nextSibling;
    };
    std::string_view m_text;
    std::vector<Node> m_nodes;
};

} // namespace qlisten
