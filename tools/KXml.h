#pragma once

#include "KAuxQTGlobal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct XmlObject;

// A tree of tagged nodes (header, value, sub-objects) over the engine's
// description node, read and written in the engine's tagged notation:
// "<" header ">" value-or-sub-objects "</" header ">". Projects are stored
// as a KXml tree whose root "VANTREL_PROJECT" holds the document's
// description.
//
// A KXml owns its node and, through it, every sub-object. Texts are UTF-8
// in the engine; a header or value holding "<" or ">" is refused.
class KAUXQT_EXPORT KXml
{
public:
    // Parses the text; isNull() when it holds no complete root node.
    explicit KXml(const QString& text);
    // A node with a header and a value (an empty value makes a node that
    // takes sub-objects). isNull() when the header is empty, starts with "/"
    // or either text holds "<" or ">".
    KXml(const QString& header, const QString& value);
    // Takes over an engine node (may be null).
    explicit KXml(XmlObject* node);
    ~KXml();
    KXml(const KXml&) = delete;
    KXml& operator=(const KXml&) = delete;

    bool isNull() const;
    QString getHeader() const;
    QString getValue() const;
    // Appends a sub-object, taking it over (also on failure). False for a
    // null sub-object or a null tree. On success the caller's pointer stays
    // valid, as a view of the added node owned by this object. A view of a
    // tree, or a tree holding this node, is refused and left to its owner.
    bool addSubObject(KXml* child);
    // The sub-object reached from this node by the list of headers (the
    // first names this node itself); value receives its value. Null when
    // the path leads nowhere. The result is a view into this tree, owned by
    // this object and valid until it is destroyed or gives its node away
    // (nodes are never removed from a tree). Where several nodes
    // carry the same headers, the first in document order that the whole
    // path reaches is taken; a path of one header gives this object.
    KXml* getOXmlField(const QStringList& path, QString& value);
    // Replaces the value of the node reached by the path (as above). The
    // path may also be an entry of getAllHeadersAndValues (headers, then the
    // node's current value): the value then picks the node among those with
    // the same headers. False when the path leads nowhere, the node has
    // sub-objects or the value holds "<" or ">".
    bool replaceValue(const QStringList& path, const QString& value);
    // Every node under `node` (this tree's root when null) whose header is
    // `header` (`node` itself included), in document order: for each, the
    // headers from the root down to it followed by its value (empty for a
    // node with sub-objects). `path` is the list of headers above `node`.
    QList<QStringList> getAllHeadersAndValues(const QString& header, XmlObject* node,
                                              const QStringList& path);
    // The tree in the tagged notation; empty for a null tree.
    QString exportToStream() const;

    // The engine node (still owned by this object).
    XmlObject* node() const { return m_node; }
    // Gives the engine node away; this object becomes null and the views it
    // handed out are deleted. Null for a view, whose node its tree owns.
    XmlObject* takeNode();

private:
    XmlObject* m_node = nullptr;
    bool m_owned = true;
    std::vector<std::unique_ptr<KXml>> m_views; // views handed out (getOXmlField, addSubObject)
};
