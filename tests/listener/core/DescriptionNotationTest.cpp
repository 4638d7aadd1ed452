// The tagged notation as the listener core parses it: the program's
// leniencies (free text skipped, closing tags compared over the header's
// length, unmatched nodes dropped) and its refusals (no complete element,
// the empty-element form), with no recursion however deep the text goes.
#include "DescriptionTexts.h"
#include "TagTree.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string parsed(const std::string& text)
{
    qlisten::TagTree tree;
    if (!tree.parse(text)) {
        EXPECT_TRUE(tree.empty());
        return "(none)";
    }
    return texts::written(tree, qlisten::TagTree::ROOT);
}

} // namespace

struct NotationCase {
    const char* name;
    std::string text;
    std::string tree; // written back, or "(none)"
};

class DescriptionNotation : public ::testing::TestWithParam<NotationCase>
{
};

TEST_P(DescriptionNotation, ParsesAsTheProgramDoes)
{
    EXPECT_EQ(parsed(GetParam().text), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DescriptionNotation,
    ::testing::Values(
        NotationCase{"Leaves", "<A><B>1</B><C></C></A>", "<A><B>1</B><C></C></A>"},
        NotationCase{"FreeTextBetweenChildren", "pre<A>x<B>1</B> y <C>2</C>z</A>post",
                     "<A><B>1</B><C>2</C></A>"},
        NotationCase{"EmptyElementForm", "<A><B/></A>", "(none)"},
        NotationCase{"EndsInsideANode", "<A><B>1</B>", "(none)"},
        NotationCase{"EndsInsideATag", "<A><B>1</B></A", "(none)"},
        NotationCase{"NoTag", "just text", "(none)"},
        NotationCase{"ClosedOverTheHeadersLength", "<A><B>1</BEE></A>", "<A><B>1</B></A>"},
        NotationCase{"UnmatchedNodeDropped", "<A><B>1</C><D>2</D></A>", "<A><D>2</D></A>"},
        NotationCase{"DroppedChildLeavesItsTextAsBody", "<A><B>1</C></A>", "<A><B>1</C></A>"},
        NotationCase{"UnmatchedRoot", "<A><B>1</B></C>", "(none)"},
        NotationCase{"TextAfterTheRootIgnored", "<A>1</A><B>2</B>", "<A>1</A>"},
        NotationCase{"AnythingButAngleCloseInATag", "<A<B>x</A<B>", "<A<B>x</A<B>"},
        NotationCase{"EmptyHeader", "<><x>1</x></>", "<><x>1</x></>"},
        NotationCase{"EmptyHeaderClosedByAnything", "<A><>1</zz></A>", "<A><>1</></A>"},
        NotationCase{"RootMayBeAClosingTag", "</A>1<//A>", "</A>1<//A>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DescriptionNotation, ChildrenDeeperThanTheLimitAreReadAtTheirParentsLevel)
{
    // 300 nested nodes: the 257 down to depth 256 are made; the openings
    // below are passed over, so the deepest node made holds them as text,
    // and the 43 closing tags left over come after the root.
    const int levels = 300;
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<n>";
    text += "x";
    for (int i = 0; i < levels; ++i)
        text += "</n>";
    qlisten::TagTree tree;
    ASSERT_TRUE(tree.parse(text));
    int node = qlisten::TagTree::ROOT, depth = 0;
    while (tree.hasChildren(node)) {
        node = tree.firstChild(node);
        ++depth;
    }
    EXPECT_EQ(depth, qlisten::TagTree::MAX_DEPTH);
    std::string skipped;
    for (int i = 0; i < levels - qlisten::TagTree::MAX_DEPTH - 1; ++i)
        skipped += "<n>";
    EXPECT_EQ(tree.body(node), skipped + "x");
}

TEST(DescriptionNotation, AMillionOpeningTagsNeitherRecurseNorKeepNodes)
{
    std::string text;
    for (int i = 0; i < 1000000; ++i)
        text += "<a>";
    qlisten::TagTree tree;
    EXPECT_FALSE(tree.parse(text));
    EXPECT_TRUE(tree.empty());
}
