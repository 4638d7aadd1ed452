/*
 * Tests KXml, a tree of header/value nodes written as nested <HEADER>value</HEADER> text. The
 * helpers build a small project tree: a root holding a description node with a title and three
 * tracks, the first track without a file. ProjectText is the expected text of that tree, and
 * ProjectFiles is what a search for FILE headers returns. The tests cover writing and reading
 * back, path lookups, value replacement, refusals that would break the tree or its ownership, null
 * trees from bad text, and moving the inner node to a new wrapper.
 */
#include "KXml.h"

#include <gtest/gtest.h>

namespace {

const QString Root = QStringLiteral("VANTREL_PROJECT");
const QString Desc = QStringLiteral("QUELM-2.0");

// Returns a new node that is handed to addSubObject; the tests treat it as taken over there and
// never delete it themselves.
KXml* leaf(const char* header, const QString& value)
{
    return new KXml(QString::fromLatin1(header), value);
}

KXml* track(const QString& name, const QString& file)
{
    auto* node = new KXml(QStringLiteral("TRACK"), QString());
    node->addSubObject(leaf("NAME", name));
    // Leaving FILE out of the first track is what makes path searches go on past it.
    if (!file.isEmpty())
        node->addSubObject(leaf("FILE", file));
    return node;
}

// A project as the main window saves it: the root, then the description
// with a title and three tracks, the first without a file.
void buildProject(KXml& root)
{
    auto* desc = new KXml(Desc, QString());
    desc->addSubObject(leaf("TITLE", QStringLiteral("Été à Noël")));
    desc->addSubObject(track(QStringLiteral("click"), QString()));
    desc->addSubObject(track(QStringLiteral("basse"), QStringLiteral("/music/basse.wav")));
    desc->addSubObject(track(QStringLiteral("voix"), QStringLiteral("/music/voix.wav")));
    // An ASSERT failing inside a void helper only returns from the helper; the calling test goes
    // on.
    ASSERT_TRUE(root.addSubObject(desc));
}

const QString ProjectText =
    QStringLiteral("<VANTREL_PROJECT><QUELM-2.0><TITLE>Été à Noël</TITLE>"
                   "<TRACK><NAME>click</NAME></TRACK>"
                   "<TRACK><NAME>basse</NAME><FILE>/music/basse.wav</FILE></TRACK>"
                   "<TRACK><NAME>voix</NAME><FILE>/music/voix.wav</FILE></TRACK>"
                   "</QUELM-2.0></VANTREL_PROJECT>");

// Each entry is the full header path from the root down to FILE, followed by the value, as
// getAllHeadersAndValues returns it and as replaceValue takes it.
const QList<QStringList> ProjectFiles = {
    {Root, Desc, QStringLiteral("TRACK"), QStringLiteral("FILE"),
     QStringLiteral("/music/basse.wav")},
    {Root, Desc, QStringLiteral("TRACK"), QStringLiteral("FILE"),
     QStringLiteral("/music/voix.wav")},
};

} // namespace

TEST(KXml, ProjectTreeIsWrittenInTheTaggedNotationAndReadBack)
{
    KXml root(Root, QString());
    buildProject(root);

    const QString text = root.exportToStream();
    EXPECT_EQ(text, ProjectText);

    // Parsing the written text gives the same text back, so writing and reading match for this
    // tree.
    KXml parsed(text);
    ASSERT_FALSE(parsed.isNull());
    EXPECT_EQ(parsed.getHeader(), Root);
    EXPECT_EQ(parsed.exportToStream(), text);
    EXPECT_EQ(parsed.getAllHeadersAndValues(QStringLiteral("FILE"), nullptr, {}), ProjectFiles);
}

TEST(KXml, PathsReachTheFirstNodeThatTheWholePathFits)
{
    struct Case {
        QStringList path;
        bool found;
        QString header;
        QString value;
    };
    // A path must start with the root header. The first node that the whole path fits is returned,
    // so the track without FILE is skipped. A wrong first header, a path that starts below the
    // root or an empty path gives null.
    const QList<Case> cases = {
        {{Root}, true, Root, QString()},
        {{Root, Desc}, true, Desc, QString()},
        {{Root, Desc, QStringLiteral("TITLE")},
         true,
         QStringLiteral("TITLE"),
         QStringLiteral("Été à Noël")},
        // The first track has no file: the search goes on to the second.
        {{Root, Desc, QStringLiteral("TRACK"), QStringLiteral("FILE")},
         true,
         QStringLiteral("FILE"),
         QStringLiteral("/music/basse.wav")},
        {{Root, QStringLiteral("QUELM")}, false, {}, {}},
        {{Desc}, false, {}, {}},
        {{}, false, {}, {}},
    };
    KXml root(ProjectText);
    for (const Case& c : cases) {
        // Filled with a marker so that, for nodes with an empty value (the root and the
        // description), the check shows the value really was set to empty.
        QString value = QStringLiteral("unchanged");
        KXml* node = root.getOXmlField(c.path, value);
        SCOPED_TRACE(c.path.join(QLatin1Char('/')).toStdString());
        ASSERT_EQ(node != nullptr, c.found);
        if (c.found) {
            EXPECT_EQ(node->getHeader(), c.header);
            EXPECT_EQ(value, c.value);
        }
    }
    QString value;
    // The root path returns the tree object itself.
    EXPECT_EQ(root.getOXmlField({Root}, value), &root);
}

TEST(KXml, ValuesFoundUnderAHeaderCanBeReplacedOneByOne)
{
    KXml root(ProjectText);
    const QList<QStringList> files =
        root.getAllHeadersAndValues(QStringLiteral("FILE"), nullptr, {});
    ASSERT_EQ(files, ProjectFiles);

    // As the missing-file check does: the second track is relocated, the
    // first ignored; each entry reaches its own track.
    EXPECT_TRUE(root.replaceValue(files[1], QStringLiteral("/moved/voix.wav")));
    EXPECT_TRUE(root.replaceValue(files[0], QStringLiteral("::ignore_audio::")));
    QString text = root.exportToStream();
    EXPECT_TRUE(text.contains(QStringLiteral("<NAME>basse</NAME><FILE>::ignore_audio::</FILE>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<NAME>voix</NAME><FILE>/moved/voix.wav</FILE>")));

    // An entry read before the change no longer fits.
    EXPECT_FALSE(root.replaceValue(files[1], QStringLiteral("/again.wav")));
}

TEST(KXml, ReplacingByHeadersAloneChangesTheFirstFittingNode)
{
    KXml root(ProjectText);
    // With headers alone, the first node on the path is the one changed.
    EXPECT_TRUE(root.replaceValue({Root, Desc, QStringLiteral("TITLE")}, QStringLiteral("Hiver")));
    QString value;
    root.getOXmlField({Root, Desc, QStringLiteral("TITLE")}, value);
    EXPECT_EQ(value, QStringLiteral("Hiver"));
}

TEST(KXml, ReplacingIsRefusedWhereItWouldBreakTheTree)
{
    struct Case {
        const char* why;
        QStringList path;
        QString value;
    };
    // Refused: replacing the value of a node that has children, a path with no match, and a value
    // holding closing-tag text. Each check also confirms that the written text is unchanged.
    const QList<Case> cases = {
        {"node with sub-objects", {Root, Desc}, QStringLiteral("x")},
        {"path leading nowhere", {Root, QStringLiteral("NONE")}, QStringLiteral("x")},
        {"value breaking the notation",
         {Root, Desc, QStringLiteral("TITLE")},
         QStringLiteral("a</TITLE>")},
    };
    KXml root(ProjectText);
    for (const Case& c : cases) {
        EXPECT_FALSE(root.replaceValue(c.path, c.value)) << c.why;
        EXPECT_EQ(root.exportToStream(), ProjectText) << c.why;
    }
}

TEST(KXml, SearchFromASubNodeNeedsTheHeadersAboveIt)
{
    KXml root(ProjectText);
    QString value;
    KXml* desc = root.getOXmlField({Root, Desc}, value);
    ASSERT_NE(desc, nullptr);

    // When the search starts at desc->node(), the headers above it (only Root here) are passed in,
    // so the returned paths are the same full paths as a search from the root gives.
    EXPECT_EQ(root.getAllHeadersAndValues(QStringLiteral("FILE"), desc->node(), {Root}),
              ProjectFiles);
    EXPECT_TRUE(root.getAllHeadersAndValues(QStringLiteral("NONE"), nullptr, {}).isEmpty());
}

TEST(KXml, TextWithoutACompleteRootGivesANullTree)
{
    // An empty text, text without tags, an unclosed root, an unclosed root with a complete child
    // and a mismatched closing tag all give a null tree, which writes nothing and finds nothing.
    const QStringList texts = {
        QString(),
        QStringLiteral("plain text"),
        QStringLiteral("<A>"),
        QStringLiteral("<A><B>x</B>"),
        QStringLiteral("<A></B>"),
    };
    for (const QString& text : texts) {
        KXml tree(text);
        EXPECT_TRUE(tree.isNull()) << text.toStdString();
        EXPECT_TRUE(tree.exportToStream().isEmpty());
        QString value;
        EXPECT_EQ(tree.getOXmlField({QStringLiteral("A")}, value), nullptr);
    }
}

TEST(KXml, NodesRefuseTextThatWouldBreakTheNotation)
{
    // An empty header, a header starting with '/' or holding '>', and a value holding '<' each
    // give a null node; an empty value is allowed.
    EXPECT_TRUE(KXml(QString(), QStringLiteral("v")).isNull());
    EXPECT_TRUE(KXml(QStringLiteral("/A"), QStringLiteral("v")).isNull());
    EXPECT_TRUE(KXml(QStringLiteral("A>"), QStringLiteral("v")).isNull());
    EXPECT_TRUE(KXml(QStringLiteral("A"), QStringLiteral("<v")).isNull());
    EXPECT_FALSE(KXml(QStringLiteral("A"), QString()).isNull());
}

TEST(KXml, AddedSubObjectStaysUsableAsAViewOfTheTree)
{
    KXml root(Root, QString());
    KXml* desc = new KXml(Desc, QString());
    ASSERT_TRUE(root.addSubObject(desc));

    // Adding to desc after it joined the tree changes the tree's text, and the lookup below
    // returns the same pointer, so desc acts as a view into the tree.
    EXPECT_TRUE(desc->addSubObject(leaf("TITLE", QStringLiteral("t"))));
    EXPECT_EQ(root.exportToStream(),
              QStringLiteral(
                  "<VANTREL_PROJECT><QUELM-2.0><TITLE>t</TITLE></QUELM-2.0></VANTREL_PROJECT>"));
    QString value;
    EXPECT_EQ(root.getOXmlField({Root, Desc}, value), desc);
}

TEST(KXml, SubObjectsThatAnotherTreeOwnsAreRefused)
{
    KXml root(ProjectText);
    KXml other(Root, QString());
    QString value;
    KXml* desc = root.getOXmlField({Root, Desc}, value);

    // Refused: a node that belongs to another tree, the root under its own descendant, and null;
    // both trees keep their text.
    EXPECT_FALSE(other.addSubObject(desc));  // a view of another tree
    EXPECT_FALSE(desc->addSubObject(&root)); // the tree above it
    EXPECT_FALSE(other.addSubObject(nullptr));
    EXPECT_EQ(root.exportToStream(), ProjectText);
    EXPECT_EQ(other.exportToStream(), QStringLiteral("<VANTREL_PROJECT></VANTREL_PROJECT>"));

    KXml nullTree{QString()};
    EXPECT_FALSE(nullTree.addSubObject(leaf("A", QStringLiteral("v")))); // taken over and freed
}

TEST(KXml, TakenNodeLeavesTheTreeNullAndCanBeWrappedAgain)
{
    KXml root(ProjectText);
    QString value;
    KXml* desc = root.getOXmlField({Root, Desc}, value);
    // A view obtained by lookup cannot take the node. The owning wrapper can, which leaves it
    // null, and a new KXml wrapping that node writes the same text.
    EXPECT_EQ(desc->takeNode(), nullptr);

    KXml again(root.takeNode());
    EXPECT_TRUE(root.isNull());
    EXPECT_EQ(again.exportToStream(), ProjectText);
}
