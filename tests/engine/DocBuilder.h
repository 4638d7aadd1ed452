// Small documents for engine tests, built in a few readable lines.
#pragma once

#include "KConstraints.h"
#include "KFile.h"
#include "KMemory.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

class DocBuilder
{
public:
    explicit DocBuilder(const char* name = "song") : m_doc(newKFile(name, 2.0)) {}
    ~DocBuilder() { freeKFile(m_doc); }
    DocBuilder(const DocBuilder&) = delete;
    DocBuilder& operator=(const DocBuilder&) = delete;

    KFile* doc() const { return m_doc; }
    KElt* elt(const char* name) const { return getElt(m_doc, name); }

    DocBuilder& track(const char* name)
    {
        EXPECT_EQ(createTrackFromStream(m_doc, name, 0, nullptr, 44100, -1), 1) << name;
        return *this;
    }

    // A constraint of the kind with the sons, in order.
    DocBuilder& constraint(int kind, const char* name, std::initializer_list<const char*> sons,
                           void* params = nullptr)
    {
        EXPECT_EQ(createConst(m_doc, kind, name, params), 1) << name;
        for (const char* son : sons)
            EXPECT_EQ(addSon(m_doc, name, son), 1) << name << " <- " << son;
        return *this;
    }

    // A visible group {min, max}.
    DocBuilder& group(const char* name, std::initializer_list<const char*> sons, int min = 0,
                      int max = -1)
    {
        return constraint(QLX_CONST_GRP, name, sons,
                          bounds(min, max < 0 ? static_cast<int>(sons.size()) : max));
    }

    // A hidden exclusion: a group {0, 1}.
    DocBuilder& exclusion(const char* name, std::initializer_list<const char*> sons)
    {
        constraint(QLX_CONST_GRP, name, sons, bounds(0, 1));
        hideElt(m_doc, name);
        return *this;
    }

    // A hidden implication: implying brings the sons in.
    DocBuilder& implication(const char* name, const char* implying,
                            std::initializer_list<const char*> sons)
    {
        constraint(QLX_CONST_IMPL, name, sons, qlx_strdup(implying));
        hideElt(m_doc, name);
        return *this;
    }

    // Marks the element selected (status toggled and passed up).
    DocBuilder& play(const char* name)
    {
        g_slist_free(changeStatus(nullptr, elt(name)));
        return *this;
    }

    static int* bounds(int min, int max)
    {
        int* b = static_cast<int*>(qlx_malloc(2 * sizeof(int)));
        b[0] = min;
        b[1] = max;
        return b;
    }

private:
    KFile* m_doc;
};

// Names of a qlx_malloc name array (which is freed). The count is read
// after the array was made, so a call may fill it: takeNames(f(&n), n).
inline std::vector<std::string> takeNames(char** names, const int& count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(names[i] ? names[i] : "(null)");
    qlx_free(names);
    return out;
}

using Names = std::vector<std::string>;
