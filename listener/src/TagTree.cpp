#include "TagTree.h"

namespace qlisten
{

namespace
{

struct Tag {
    size_t open;   // the "<"
    size_t start;  // first character after "<"
    size_t length; // characters up to ">"
};

// The next tag from the cursor, which moves past its ">"; false when no
// complete tag follows.
bool readTag(std::string_view text, size_t& cursor, Tag& tag)
{
    const size_t open = text.find('<', cursor);
    if (open == std::string_view::npos)
        return false;
    const size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos)
        return false;
    tag = {open, open + 1, close - open - 1};
    cursor = close + 1;
    return true;
}

} // namespace

bool TagTree::parse(std::string_view text)
{
    m_nodes.clear();
    m_text = text;
    if (text.size() >= NO_BODY)
        return false;
    // The open nodes, root first, each with its last child so far.
    struct Open {
        int32_t node;
        int32_t lastChild;
    };
    std::vector<Open> open;
    size_t cursor = 0;
    Tag tag;
    auto openNode = [&](const Tag& t) {
        m_nodes.push_back({static_cast<uint32_t>(t.start), static_cast<uint32_t>(t.length),
                           static_cast<uint32_t>(cursor), 0, NONE, NONE});
        open.push_back({static_cast<int32_t>(m_nodes.size() - 1), NONE});
    };
    if (!readTag(text, cursor, tag))
        return false;
    openNode(tag);
    for (;;) {
        if (!readTag(text, cursor, tag)) {
            m_nodes.clear();
            return false;
        }
        if (tag.length == 0 || text[tag.start] != '/') {
            // A child too deep is never made: its tag is passed over.
            if (open.size() <= static_cast<size_t>(MAX_DEPTH))
                openNode(tag);
            continue;
        }
        const Open closing = open.back();
        open.pop_back();
        Node& node = m_nodes[closing.node];
        const std::string_view name = text.substr(node.headerOffset, node.headerSize);
        const bool matches =
            tag.length - 1 >= name.size() && text.substr(tag.start + 1, name.size()) == name;
        if (!matches) {
            // Dropped with everything made inside it, which is all that
            // was made after it.
            m_nodes.resize(static_cast<size_t>(closing.node));
            if (open.empty())
                return false;
            continue;
        }
        if (node.firstChild == NONE)
            node.bodySize = static_cast<uint32_t>(tag.open - node.bodyOffset);
        else
            node.bodySize = NO_BODY;
        if (open.empty())
            return true;
        Open& parent = open.back();
        if (parent.lastChild == NONE)
            m_nodes[parent.node].firstChild = closing.node;
        else
            m_nodes[parent.lastChild].nextSibling = closing.node;
        parent.lastChild = closing.node;
    }
}

std::string_view TagTree::header(int node) const
{
    const Node& n = m_nodes[node];
    return m_text.substr(n.headerOffset, n.headerSize);
}

std::optional<std::string_view> TagTree::body(int node) const
{
    const Node& n = m_nodes[node];
    if (n.bodySize == NO_BODY)
        return std::nullopt;
    return m_text.substr(n.bodyOffset, n.bodySize);
}

int TagTree::child(int node, std::string_view name) const
{
    for (int c = firstChild(node); c != NONE; c = nextSibling(c))
        if (header(c) == name)
            return c;
    return NONE;
}

} // namespace qlisten
