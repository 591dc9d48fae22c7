import QtQuick
import Varnette

// The account screens' dialogs over the overlay: the collection name dialog, the delete
// confirmation and the sign-out confirmation, each answering to `profile` (a ProfileBridge).
QtObject {
    id: root

    required property var profile

    property string tag: "profile_dialog"
    property var pending: ({})

    function show(settings) {
        pending = settings
        OverlayDialogs.open(tag, dialog, {})
    }

    function create() {
        show({ title: "新建歌单", hint: "例如：深夜循环", confirmLabel: "创建", initialValue: "",
               asksForName: true, done: name => root.profile.createCollection(name) })
    }
    function rename(collection) {
        show({ title: "重命名歌单", hint: "请输入歌单名称", confirmLabel: "保存",
               initialValue: collection.name, asksForName: true,
               done: name => root.profile.renameCollection(collection.id, name) })
    }
    function remove(collection) {
        show({ title: "删除歌单", message: "确认删除“" + collection.name + "”？删除后无法恢复。",
               confirmLabel: "删除", confirmKind: "error",
               done: () => root.profile.deleteCollection(collection.id) })
    }
    function signOut() {
        show({ title: "退出登录", message: "确认退出当前 B 站账号吗？", confirmLabel: "退出",
               done: () => root.profile.logout() })
    }

    property Component dialog: Component {
        AccountDialog {
            title: root.pending.title ?? ""
            message: root.pending.message ?? ""
            asksForName: root.pending.asksForName === true
            hint: root.pending.hint ?? ""
            initialValue: root.pending.initialValue ?? ""
            confirmLabel: root.pending.confirmLabel ?? "确定"
            confirmKind: root.pending.confirmKind ?? "filled"
            onFinished: answer => {
                const done = root.pending.done
                OverlayDialogs.close(root.tag)
                if (answer !== undefined && answer !== false && typeof done === "function")
                    done(answer)
            }
        }
    }
}
