import QtQuick
import Varnette

// Export, import and backup. A placeholder until the real screen is built.
PlaceholderPage {
    required property var route

    objectName: "AppTransferPage"
    title: "数据迁移"
}
