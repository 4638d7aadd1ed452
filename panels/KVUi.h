#pragma once

#include "KVUiGlobal.h"

// Marker class of the standard panels library; it carries no data.
class KVUI_EXPORT KVUi
{
public:
    KVUi();
    ~KVUi();
    KVUi& operator=(const KVUi& other);
};
