/*
 * Reads and writes the tagged description notation as a tree of XmlObject nodes. parseXmlObject
 * finds the first tag and hands it to parseNode, which recurses for each child tag until it meets
 * a closing tag, then checks that tag against its own header. readTag moves one cursor, shared by
 * reference, so each level resumes where the deeper one stopped. serializeXmlObject measures the
 * tree with serializedLength, allocates once, and lets writeNode copy the tags and bodies in.
 * Every node, header, body and child array comes from qlx_malloc and is released by freeXmlObject.
 */
#include "KXmlObject.h"

#include "KMemory.h"

#include <cstdio>
#include <cstring>

namespace {

// Deeper nesting than any description has is refused rather than letting
// hostile text exhaust the stack.
constexpr int MAX_DEPTH = 256;

struct Tag {
    const char* start; // first character after "<"
    size_t length;     // characters up to ">"
};

// The next tag from the cursor; the cursor moves past its ">". False when
// no complete tag follows.
bool readTag(const char*& cursor, Tag& tag, const char*& tagOpen)
{
    const char* open = strchr(cursor, '<');
    if (!open)
        return false;
    const char* close = strchr(open + 1, '>');
    if (!close)
        return false;
    tagOpen = open;
    tag.start = open + 1;
    // Example: for "<song>" the tag starts at 's' with a length of 4.
    tag.length = static_cast<size_t>(close - open - 1);
    cursor = close + 1;
    return true;
}

char* copyRange(const char* start, size_t length)
{
    auto* copy = static_cast<char*>(qlx_malloc(length + 1));
    if (copy) {
        memcpy(copy, start, length);
        copy[length] = '\0';
    }
    return copy;
}

XmlObject* parseNode(const Tag& opening, const char*& cursor, int depth)
{
    // Depth starts at 0 for the root, so at most 257 nested levels are built.
    if (depth > MAX_DEPTH)
        return nullptr;
    auto* node = static_cast<XmlObject*>(qlx_malloc(sizeof(XmlObject)));
    if (!node)
        return nullptr;
    node->header = copyRange(opening.start, opening.length);
    if (!node->header) {
        qlx_free(node);
        return nullptr;
    }
    const char* bodyStart = cursor;
    Tag tag;
    const char* tagOpen = nullptr;
    for (;;) {
        // Running out of tags before the closing one fails the whole node, so unterminated text
        // yields null.
        if (!readTag(cursor, tag, tagOpen)) {
            freeXmlObject(node);
            return nullptr;
        }
        // Any tag starting with '/' ends this node; it is matched against the header only after
        // the loop.
        if (tag.length > 0 && tag.start[0] == '/')
            break;
        XmlObject* child = parseNode(tag, cursor, depth + 1);
        // A child that comes back is taken over by the node. If the child array cannot grow, both
        // the child and the node are freed.
        if (child && addXmlChild(node, child) != 1) {
            freeXmlObject(child);
            freeXmlObject(node);
            return nullptr;
        }
    }
    size_t headerLength = opening.length;
    // The closing tag, after its '/', must start with the opening header. tag.length is at least 1
    // here, so subtracting 1 cannot wrap around.
    if (tag.length - 1 < headerLength || strncmp(tag.start + 1, node->header, headerLength) != 0) {
        freeXmlObject(node);
        return nullptr;
    }
    // Only a childless node keeps its text, from the end of its opening tag to the start of its
    // closing tag; the text between children is dropped.
    if (node->childCount == 0) {
        node->body = copyRange(bodyStart, static_cast<size_t>(tagOpen - bodyStart));
        if (!node->body) {
            freeXmlObject(node);
            return nullptr;
        }
    }
    return node;
}

size_t serializedLength(const XmlObject* node)
{
    size_t headerLength = strlen(node->header);
    // Each node counts its header twice plus 5 characters for '<', '>', '</' and '>'. Example: a
    // leaf "rate" with body "44100" takes 8 + 5 + 5 = 18 characters.
    size_t length = 2 * headerLength + 5 + (node->body ? strlen(node->body) : 0);
    for (int i = 0; i < node->childCount; ++i)
        length += serializedLength(node->children[i]);
    return length;
}

// Copies rather than formats: a description writes two tags per element.
char* writeNode(char* out, const XmlObject* node)
{
    *out++ = '<';
    // stpcpy returns the position of the copied null, so each piece continues where the previous
    // one ended.
    out = stpcpy(out, node->header);
    *out++ = '>';
    if (node->body)
        out = stpcpy(out, node->body);
    for (int i = 0; i < node->childCount; ++i)
        out = writeNode(out, node->children[i]);
    *out++ = '<';
    *out++ = '/';
    out = stpcpy(out, node->header);
    *out++ = '>';
    *out = '\0';
    // Each node writes a terminating null that the next write overwrites, so the text ends
    // properly after the last node.
    return out;
}

void printNode(const XmlObject* node, int depth)
{
    // %*s with an empty string prints 2 x depth blanks.
    printf("%*sheader : %s\n", 2 * depth, "", node->header ? node->header : "(null)");
    if (node->body)
        printf("%*sbody   : %s\n", 2 * (depth + 1), "", node->body);
    for (int i = 0; i < node->childCount; ++i)
        printNode(node->children[i], depth + 1);
}

} // namespace

XmlObject* newXmlObject(const char* header, const char* body)
{
    auto* node = static_cast<XmlObject*>(qlx_malloc(sizeof(XmlObject)));
    if (!node)
        return nullptr;
    node->header = header ? qlx_strdup(header) : nullptr;
    node->body = body ? qlx_strdup(body) : nullptr;
    // A null argument stays null; only a failed copy of a non-null argument gives up.
    if ((header && !node->header) || (body && !node->body)) {
        freeXmlObject(node);
        return nullptr;
    }
    return node;
}

int addXmlChild(XmlObject* node, XmlObject* child)
{
    if (!node)
        return -1;
    if (!child)
        return 0;
    auto* grown = static_cast<XmlObject**>(
        qlx_grow(node->children, sizeof(XmlObject*), static_cast<size_t>(node->childCount) + 1));
    if (!grown)
        return QLX_XML_MEMORY;
    node->children = grown;
    node->children[node->childCount++] = child;
    return 1;
}

int addXmlLeaf(XmlObject* node, const char* header, const char* body)
{
    // A null body becomes an empty one, so the leaf is written as "<h></h>" and parses back with
    // an empty body.
    XmlObject* leaf = newXmlObject(header, body ? body : "");
    if (!leaf)
        return QLX_XML_MEMORY;
    int result = addXmlChild(node, leaf);
    // addXmlChild leaves the child to the caller on failure, so the leaf is freed here.
    if (result != 1)
        freeXmlObject(leaf);
    // Every failure is reported as QLX_XML_MEMORY, including -1 for a null node.
    return result == 1 ? 1 : QLX_XML_MEMORY;
}

void freeXmlObject(XmlObject* node)
{
    if (!node)
        return;
    for (int i = 0; i < node->childCount; ++i)
        freeXmlObject(node->children[i]);
    qlx_free(node->children);
    qlx_free(node->header);
    qlx_free(node->body);
    qlx_free(node);
}

void printXmlObject(const XmlObject* node)
{
    if (node)
        printNode(node, 0);
}

XmlObject* parseXmlObject(const char* text)
{
    if (!text)
        return nullptr;
    const char* cursor = text;
    Tag tag;
    const char* tagOpen = nullptr;
    if (!readTag(cursor, tag, tagOpen))
        return nullptr;
    // Text before the first tag and anything after the root's closing tag are ignored.
    return parseNode(tag, cursor, 0);
}

char* serializeXmlObject(const char* prefix, const XmlObject* node)
{
    if (!node || !node->header)
        return nullptr;
    size_t prefixLength = prefix ? strlen(prefix) : 0;
    // The final +1 is for the null that writeNode puts after the last tag.
    auto* text = static_cast<char*>(qlx_malloc(prefixLength + serializedLength(node) + 1));
    if (!text)
        return nullptr;
    // The prefix is copied without its null, so the first '<' follows it directly.
    if (prefix)
        memcpy(text, prefix, prefixLength);
    writeNode(text + prefixLength, node);
    return text;
}

XmlObject* findXmlChild(const XmlObject* node, const char* header)
{
    // Children without a header are skipped; a null node or header gives null.
    for (int i = 0; node && header && i < node->childCount; ++i)
        if (node->children[i]->header && strcmp(node->children[i]->header, header) == 0)
            return node->children[i];
    return nullptr;
}

bool isDescSafeText(const char* text)
{
    return text && !strpbrk(text, "<>");
}

bool isDescSafeHeader(const char* text)
{
    // A header starting with '/' would read as a closing tag and end its parent early.
    return isDescSafeText(text) && *text && *text != '/';
}
