# The settings pages' own QML files (paths relative to app/); the pages are the routes'.
qt_target_qml_sources(App QML_FILES
    feature/setting/ui/KeyCaps.qml
    feature/setting/ui/RemoteImportDialog.qml
    feature/setting/ui/SettingButton.qml
    feature/setting/ui/SettingCard.qml
    feature/setting/ui/SettingCheckRow.qml
    feature/setting/ui/SettingListRow.qml
    feature/setting/ui/SettingPageFrame.qml
    feature/setting/ui/SettingRadioRow.qml
    feature/setting/ui/SettingSectionHeading.qml
    feature/setting/ui/SettingDialogFrame.qml
    feature/setting/ui/SettingPageHeader.qml
    feature/setting/ui/SettingTextField.qml
    feature/setting/ui/SilentUpdateCheck.qml
    feature/setting/ui/TransferImportDialog.qml
    feature/setting/ui/UpdateDialog.qml
    feature/setting/ui/UrlTextInput.qml)
