// How quelmtool words the program's check of a piece (KDocumentCheck).
#pragma once

#include <QString>

class KDocumentCheck;

// The check's faults, one indented line each; the names of clashing rules
// follow their description, as the document stores them.
QString checkReport(const KDocumentCheck& check);
