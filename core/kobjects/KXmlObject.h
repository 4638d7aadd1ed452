// The tagged notation of descriptions: a tree of nodes written as nested
// tags, "<" header ">" body-or-children "</" header ">", with no
// declaration, attributes, white space or escaping. A node has either
// children or a body, never both. Headers and bodies therefore cannot hold
// "<" or ">"; the engine refuses such text where it enters (see
// isDescSafeText).
#pragma once

struct XmlObject {
    char* header;          // owned tag name
    char* body;            // owned text of a leaf, or null
    XmlObject** children;  // owned array of owned children
    int childCount;        // number of children
};

// The memory failure of node building, which the tagged readers also give.
constexpr int QLX_XML_MEMORY = -999;

// A node with copies of header and body (either may be null); null on
// memory failure.
XmlObject* newXmlObject(const char* header, const char* body);
// Appends a child (taken over). 1; 0 for a null child; -1 for a null node;
// QLX_XML_MEMORY on memory failure (the child stays the caller's then).
int addXmlChild(XmlObject* node, XmlObject* child);
// A new leaf child holding a copy of body; 1 or QLX_XML_MEMORY.
int addXmlLeaf(XmlObject* node, const char* header, const char* body);
// Frees a whole tree; null is ignored.
void freeXmlObject(XmlObject* node);
// Prints the tree on stdout, two blanks of indent per level.
void printXmlObject(const XmlObject* node);

// The first complete root element of the text, or null. Text between the
// children of a node is skipped; a node without children takes the text
// between its tags as body (possibly empty).
XmlObject* parseXmlObject(const char* text);
// A new qlx_malloc text: prefix (may be null) followed by the serialised
// node; null on memory failure.
char* serializeXmlObject(const char* prefix, const XmlObject* node);

// The first child with that header, or null.
XmlObject* findXmlChild(const XmlObject* node, const char* header);

// True when the text can go into a description: no "<" or ">".
bool isDescSafeText(const char* text);
// True when the text can be a tag: safe, not empty, not starting with "/".
bool isDescSafeHeader(const char* text);
