#include "KXml.h"

#include "KMemory.h"
#include "KXmlObject.h"

#include <cstring>

namespace {

bool sameText(const char* engineText, const QByteArray& text)
{
    return engineText && text == engineText;
}

// First node, in document order, reached from `node` (which must carry
// headers[index]) by the remaining headers. With a value, only a node with
// no sub-object holding exactly that value qualifies; the search backs up to
// try the later siblings that carry the same headers.
XmlObject* findByHeaders(XmlObject* node, const QList<QByteArray>& headers, qsizetype index,
                         const QByteArray* value)
{
    if (index == headers.size() - 1) {
        if (!value)
            return node;
        bool leafHolding =
            node->childCount == 0 && QByteArray(node->body ? node->body : "") == *value;
        return leafHolding ? node : nullptr;
    }
    for (int i = 0; i < node->childCount; ++i) {
        XmlObject* child = node->children[i];
        if (!sameText(child->header, headers[index + 1]))
            continue;
        if (XmlObject* found = findByHeaders(child, headers, index + 1, value))
            return found;
    }
    return nullptr;
}

XmlObject* findPath(XmlObject* root, const QStringList& path, const QByteArray* value)
{
    if (!root || path.isEmpty())
        return nullptr;
    QList<QByteArray> headers;
    headers.reserve(path.size());
    for (const QString& header : path)
        headers.append(header.toUtf8());
    if (!sameText(root->header, headers.first()))
        return nullptr;
    return findByHeaders(root, headers, 0, value);
}

bool contains(const XmlObject* tree, const XmlObject* node)
{
    if (tree == node)
        return true;
    for (int i = 0; i < tree->childCount; ++i)
        if (contains(tree->children[i], node))
            return true;
    return false;
}

void collect(const QByteArray& header, const XmlObject* node, QStringList path,
             QList<QStringList>& found)
{
    path.append(QString::fromUtf8(node->header ? node->header : ""));
    if (sameText(node->header, header)) {
        QStringList entry = path;
        entry.append(QString::fromUtf8(node->body ? node->body : ""));
        found.append(entry);
    }
    for (int i = 0; i < node->childCount; ++i)
        collect(header, node->children[i], path, found);
}

} // namespace

KXml::KXml(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    m_node = parseXmlObject(utf8.constData());
}

KXml::KXml(const QString& header, const QString& value)
{
    const QByteArray head = header.toUtf8();
    const QByteArray body = value.toUtf8();
    // Text holding "<" or ">" would break the notation when written out.
    if (!isDescSafeHeader(head.constData()) || !isDescSafeText(body.constData()))
        return;
    m_node = newXmlObject(head.constData(), value.isEmpty() ? nullptr : body.constData());
}

KXml::KXml(XmlObject* node) : m_node(node) {}

KXml::~KXml()
{
    if (m_owned)
        freeXmlObject(m_node);
}

bool KXml::isNull() const
{
    return m_node == nullptr;
}

QString KXml::getHeader() const
{
    return m_node && m_node->header ? QString::fromUtf8(m_node->header) : QString();
}

QString KXml::getValue() const
{
    return m_node && m_node->body ? QString::fromUtf8(m_node->body) : QString();
}

bool KXml::addSubObject(KXml* child)
{
    // A view belongs to its tree, and a tree holding this node cannot go
    // below it: both are left to their owner.
    if (!child || child == this || !child->m_owned)
        return false;
    if (child->m_node && m_node && contains(child->m_node, m_node))
        return false;
    if (!m_node || !child->m_node || addXmlChild(m_node, child->m_node) != 1) {
        delete child;
        return false;
    }
    // The caller's pointer stays usable as a view of the node it gave.
    child->m_owned = false;
    m_views.emplace_back(child);
    return true;
}

KXml* KXml::getOXmlField(const QStringList& path, QString& value)
{
    XmlObject* found = findPath(m_node, path, nullptr);
    if (!found)
        return nullptr;
    value = QString::fromUtf8(found->body ? found->body : "");
    if (found == m_node)
        return this;
    for (const std::unique_ptr<KXml>& view : m_views)
        if (view->m_node == found)
            return view.get();
    KXml* view = m_views.emplace_back(std::make_unique<KXml>(found)).get();
    view->m_owned = false;
    return view;
}

bool KXml::replaceValue(const QStringList& path, const QString& value)
{
    const QByteArray body = value.toUtf8();
    if (!isDescSafeText(body.constData()))
        return false;
    XmlObject* target = findPath(m_node, path, nullptr);
    if (!target && path.size() >= 2) {
        // The path as getAllHeadersAndValues gives it: headers, then the
        // current value, which tells apart nodes with the same headers.
        const QByteArray current = path.last().toUtf8();
        target = findPath(m_node, path.first(path.size() - 1), &current);
    }
    if (!target || target->childCount > 0)
        return false;
    char* copy = qlx_strdup(body.constData());
    if (!copy)
        return false;
    qlx_free(target->body);
    target->body = copy;
    return true;
}

QList<QStringList> KXml::getAllHeadersAndValues(const QString& header, XmlObject* node,
                                                const QStringList& path)
{
    QList<QStringList> found;
    const XmlObject* start = node ? node : m_node;
    if (start)
        collect(header.toUtf8(), start, path, found);
    return found;
}

QString KXml::exportToStream() const
{
    char* text = serializeXmlObject(nullptr, m_node);
    if (!text)
        return QString();
    QString result = QString::fromUtf8(text);
    qlx_free(text);
    return result;
}

XmlObject* KXml::takeNode()
{
    if (!m_owned)
        return nullptr;
    m_views.clear();
    XmlObject* node = m_node;
    m_node = nullptr;
    return node;
}
