#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// The state of one anchored pop-over: whether it is open and whether it animates. Opening
// puts it on top of the open pop-overs (`Popovers`), closing takes it off.
class AnchoredPopoverController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool opened READ isOpened NOTIFY openedChanged)
    // Taken from the overlay's defaults when the pop-over is created.
    Q_PROPERTY(bool animated READ isAnimated WRITE setAnimated NOTIFY animatedChanged)
    // How long the entry scale runs: 0 when not animated.
    Q_PROPERTY(int entryDuration READ entryDuration NOTIFY animatedChanged)

public:
    explicit AnchoredPopoverController(QObject* parent = nullptr);
    ~AnchoredPopoverController() override;

    bool isOpened() const { return m_opened; }
    bool isAnimated() const { return m_animated; }
    void setAnimated(bool animated);
    int entryDuration() const;

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();

    // Where the pop-over's top-left corner goes: centred above the anchor, inside the bounds.
    Q_INVOKABLE QPointF place(const QRectF& anchor, const QSizeF& size, qreal gap,
                              const QSizeF& bounds) const;

Q_SIGNALS:
    void openedChanged();
    void animatedChanged();

private:
    bool m_opened = false;
    bool m_animated;
};

} // namespace varnette::app
