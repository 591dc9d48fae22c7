import QtQuick
import Varnette

// Minimise, maximise or restore, and close, each with a tooltip after a second's rest.
Row {
    id: root

    required property DesktopTopBarModel model

    spacing: 0

    Repeater {
        model: [
            { name: "minimize", tip: "最小化", icon: "remove", size: 18 },
            { name: "maximize", tip: root.model.maximized ? "还原" : "最大化",
              icon: root.model.maximized ? "filter_none" : "crop_square", size: 16 },
            { name: "close", tip: "关闭", icon: "close", size: 18 }
        ]

        BarIconButton {
            id: windowButton
            required property var modelData
            objectName: "windowButton_" + modelData.name
            width: 30
            height: 30
            icon: modelData.icon
            iconSize: modelData.size
            action: () => {
                if (modelData.name === "minimize")
                    root.model.minimize()
                else if (modelData.name === "maximize")
                    root.model.toggleMaximize()
                else
                    root.model.close()
            }
            tooltip: modelData.tip
            tooltipDelay: 1000
        }
    }
}
