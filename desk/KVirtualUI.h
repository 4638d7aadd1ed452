#pragma once

#include "KVUiProGlobal.h"

#include <QMap>
#include <QString>

// What a channel strip reports upwards: strip -> its row -> the parent row
// (when zoomed into a group) -> the desk, which alone writes the document.
// Levels are in centibels (-240 ... 60), pans from -1.0 to 1.0.
class KVUIPRO_EXPORT KVirtualUI
{
public:
    // Which host the desk serves.
    enum VolUIMode {
        MixMode = 0,   // the desk of the mix view: it mirrors what plays
        RulesMode = 1, // the desk of the mix-rules tab: it edits one rule
    };

    // How an element's level may move.
    enum ELevelMode {
        LevelFree = 0,   // freely
        LevelLinked = 1, // with the equivalence of the rule being edited
        LevelLocked = 2, // not at all: its minimum equals its maximum
    };

    // One strip's values, always filled from the document before use (the
    // defaults are placeholders).
    struct KStructVol {
        int level = 0;        // current (mix) or default (rules) level
        int mode = LevelFree; // an ELevelMode
        int minLevel = -24;   // range, centibels
        int maxLevel = 6;
        bool mute = false;
        bool solo = false;
        double pan = 0.0;
    };

    virtual ~KVirtualUI() = default;

    // The user moved the level of `elt`.
    virtual void changeVolume(const QString& elt, int cB) = 0;
    // Shows a new level of `elt` without touching the document.
    virtual void setVolume(const QString& elt, int cB) = 0;
    // One filled record per member of the group.
    virtual QMap<QString, KStructVol> getGroupInfos(const QString& group) = 0;
    // The user chose a level mode (`id` is an ELevelMode).
    virtual void changeStatus(const QString& elt, int id, double dB) = 0;
    virtual void changeMin(const QString& elt, int cB) = 0;
    virtual void changeMax(const QString& elt, int cB) = 0;
    virtual void changeMute(const QString& elt, bool mute) = 0;
    virtual void changeSolo(const QString& elt, bool solo) = 0;
    // Pins (true) or unpins the element on the desk at every depth.
    virtual void changeVisible(const QString& elt, bool visible) = 0;
    virtual void changeName(const QString& oldName, const QString& newName) = 0;
    virtual void setPano(const QString& elt, double pan) = 0;
    // A strip drag ended (moved or not).
    virtual void endDrop() = 0;
};

using KStructVol = KVirtualUI::KStructVol;
using VolUIMode = KVirtualUI::VolUIMode;
using ELevelMode = KVirtualUI::ELevelMode;

Q_DECLARE_METATYPE(KVirtualUI::KStructVol)
