#pragma once

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// One theme of the theme page.
struct ThemeRow {
    Q_GADGET
    QML_VALUE_TYPE(themeRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    // The dot beside the label.
    Q_PROPERTY(QColor seed MEMBER seed CONSTANT)

public:
    QString id;
    QString label;
    QString description;
    QColor seed;

    friend bool operator==(const ThemeRow&, const ThemeRow&) = default;
};

// One choice of the audio quality preference.
struct QualityPreferenceRow {
    Q_GADGET
    QML_VALUE_TYPE(qualityPreferenceRow)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)

public:
    QString title;
    QString subtitle;

    friend bool operator==(const QualityPreferenceRow&, const QualityPreferenceRow&) = default;
};

// One cache of the cache page, with its check box.
struct CacheRow {
    Q_GADGET
    QML_VALUE_TYPE(cacheRow)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    // The formatted size.
    Q_PROPERTY(QString size MEMBER size CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString label;
    QString icon;
    QString size;
    bool selected = false;

    friend bool operator==(const CacheRow&, const CacheRow&) = default;
};

// One section of the cache page's ring.
struct CacheRingSection {
    Q_GADGET
    QML_VALUE_TYPE(cacheRingSection)
    // The section's share of the ring.
    Q_PROPERTY(double value MEMBER value CONSTANT)
    // "" for a section without a label.
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    double value = 0;
    QString label;

    friend bool operator==(const CacheRingSection&, const CacheRingSection&) = default;
};

} // namespace varnette::app
