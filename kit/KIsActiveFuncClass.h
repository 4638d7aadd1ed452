#pragma once

#include "KWdgKitGlobal.h"

// An object that can veto the clicks of a button or a player: panels pass
// themselves so that a control only acts while they allow it.
class KWDGKIT_EXPORT KIsActiveFuncClass
{
public:
    virtual ~KIsActiveFuncClass() = default;
    virtual bool isActive() = 0;
};
