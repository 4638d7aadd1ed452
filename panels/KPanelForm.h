#pragma once

#include <QLabel>
#include <QString>

// Small pieces shared by the panels' hand-built forms, whose widgets carry
// the object names that style sheets and tests rely on.
namespace KPanelForm {

inline QLabel* label(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* created = new QLabel(text, parent);
    created->setObjectName(objectName);
    return created;
}

} // namespace KPanelForm
