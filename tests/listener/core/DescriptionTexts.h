// Descriptions written by the tests, a few tags at a time, and the parsed
// notation written back, so that each test shows the text it reads.
#pragma once

#include "TagTree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace texts
{

// A piece's description around its children.
inline std::string piece(const std::string& children)
{
    return "<QUELM-2.0><VERSION>2.000000</VERSION>" + children + "</QUELM-2.0>";
}

inline std::string track(const std::string& name, int stream, const std::string& more = "")
{
    return "<TRCK><NAME>" + name + "</NAME><SIZE>1000</SIZE><STREAM>" + std::to_string(stream) +
           "</STREAM>" + more + "</TRCK>";
}

// A track kept without its audio.
inline std::string ignored(const std::string& name)
{
    return "<TRCK><NAME>" + name + "</NAME><SIZE>10</SIZE><FILE>::ignore_audio::</FILE></TRCK>";
}

inline std::string constraint(const std::string& name, const std::string& kind,
                              const std::vector<std::string>& sons, const std::string& more = "")
{
    std::string text = "<CNST><NAME>" + name + "</NAME>";
    for (const std::string& son : sons)
        text += "<SUB_ELT>" + son + "</SUB_ELT>";
    return text + "<S_CONST>" + kind + "</S_CONST>" + more + "</CNST>";
}

inline const std::string HIDDEN = "<S_VISIBLE>NO</S_VISIBLE>";

// The parsed tree written back: "<H>" body or children "</H>".
inline std::string written(const qlisten::TagTree& tree, int node)
{
    std::string out = "<" + std::string(tree.header(node)) + ">";
    if (auto body = tree.body(node))
        out += *body;
    for (int c = tree.firstChild(node); c != qlisten::TagTree::NONE; c = tree.nextSibling(c))
        out += written(tree, c);
    return out + "</" + std::string(tree.header(node)) + ">";
}

// Made-up texts that are the same on every run.
struct Lcg {
    uint64_t state;
    uint32_t next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
    size_t below(size_t n) { return n ? next() % n : 0; }
};

} // namespace texts
