#pragma once

#include <QJsonObject>
#include <QString>

// The info report (JsonReport.h) as plain text for a reader.
QString textReport(const QJsonObject& report);
