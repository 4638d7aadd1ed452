#pragma once

#include "KCtrlFile.h"

struct KFile;

// The document of a command, with a door to its engine record for the
// engine routines the facade does not wrap (the validity walk).
class ToolDocument : public KCtrlFile
{
public:
    KFile* engineFile() const { return m_file; }
};
