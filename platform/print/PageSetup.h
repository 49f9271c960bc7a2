#pragma once

#include "platform/PlatformExport.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <optional>

// The page set-up of one print file: paper, orientation, margins and an offset for pre-printed
// forms, in millimetres. Paper and orientation left empty follow the layout's defaults. Kept in
// the per-user settings under the application and the print file's name.
struct ORVEL_PLATFORM_EXPORT PageSetup {
    std::optional<QPageSize::PageSizeId> paper;
    std::optional<QPageLayout::Orientation> orientation;
    QMarginsF margins{10, 10, 10, 10};
    double offsetX = 0;
    double offsetY = 0;

    // The page layout with the defaults for what is not set.
    QPageLayout PageLayout(QPageSize::PageSizeId defaultPaper, QPageLayout::Orientation defaultOrientation) const;

    // The settings section of a print file: "PageSetup/" and the file's name without folder.
    static QString Section(const QString& printFile);
    static PageSetup Load(const QString& application, const QString& printFile);
    void Save(const QString& application, const QString& printFile) const;

    bool operator==(const PageSetup&) const = default;
};
