#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// The height rules of the modal bottom sheet.
//
// A resizable sheet (initialFraction above 0) opens at that share of the available height and
// its handle drags it between minFraction and maxFraction. A fitted sheet takes its content's
// height, at most maxFraction of the available height, and does not resize. Dragging further
// down than the smallest height pulls the sheet down by the rest (`dragOffset`); released more
// than half of that smallest height down, it closes, otherwise it springs back.
class BottomSheetController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool opened READ isOpened NOTIFY openedChanged)
    Q_PROPERTY(qreal availableHeight READ availableHeight WRITE setAvailableHeight NOTIFY
                   availableHeightChanged)
    Q_PROPERTY(
        qreal contentHeight READ contentHeight WRITE setContentHeight NOTIFY contentHeightChanged)
    Q_PROPERTY(
        qreal initialFraction READ initialFraction WRITE setInitialFraction NOTIFY limitsChanged)
    Q_PROPERTY(qreal minFraction READ minFraction WRITE setMinFraction NOTIFY limitsChanged)
    Q_PROPERTY(qreal maxFraction READ maxFraction WRITE setMaxFraction NOTIFY limitsChanged)
    Q_PROPERTY(bool resizable READ isResizable NOTIFY limitsChanged)
    Q_PROPERTY(qreal height READ height NOTIFY geometryChanged)
    Q_PROPERTY(qreal dragOffset READ dragOffset NOTIFY geometryChanged)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY draggingChanged)

public:
    // A fitted sheet's cap, as a share of the available height.
    static constexpr qreal kFittedMaxFraction = 9.0 / 16.0;
    // Released further down than this share of its smallest height, a sheet closes.
    static constexpr qreal kCloseThreshold = 0.5;

    explicit BottomSheetController(QObject* parent = nullptr);

    bool isOpened() const { return m_opened; }
    qreal availableHeight() const { return m_available; }
    void setAvailableHeight(qreal height);
    qreal contentHeight() const { return m_content; }
    void setContentHeight(qreal height);
    qreal initialFraction() const { return m_initial; }
    void setInitialFraction(qreal fraction);
    qreal minFraction() const { return m_min; }
    void setMinFraction(qreal fraction);
    qreal maxFraction() const { return m_max; }
    void setMaxFraction(qreal fraction);
    bool isResizable() const { return m_initial > 0; }

    qreal height() const { return m_height; }
    qreal dragOffset() const { return m_offset; }
    bool isDragging() const { return m_dragging; }
    qreal minHeight() const;
    qreal maxHeight() const;

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    // Pointer positions are vertical, in any coordinates that do not move with the sheet.
    Q_INVOKABLE void beginDrag(qreal pointerY = 0);
    Q_INVOKABLE void dragTo(qreal pointerY);
    Q_INVOKABLE void endDrag();

Q_SIGNALS:
    void openedChanged();
    void availableHeightChanged();
    void contentHeightChanged();
    void limitsChanged();
    void geometryChanged();
    void draggingChanged();
    // The sheet closed, by a drag, the scrim or close().
    void closed();

private:
    qreal fittedHeight() const;
    qreal clampFraction(qreal fraction) const;
    void relayout();
    void setGeometry(qreal height, qreal offset);
    void setDragging(bool dragging);

    bool m_opened = false;
    bool m_dragging = false;
    qreal m_available = 0;
    qreal m_content = 0;
    qreal m_initial = 0;
    qreal m_min = 0;
    qreal m_max = kFittedMaxFraction;
    // A resizable sheet's current share of the available height.
    qreal m_fraction = 0;
    qreal m_dragStartHeight = 0;
    qreal m_dragStartY = 0;
    qreal m_height = 0;
    qreal m_offset = 0;
};

} // namespace varnette::app
