import QtQuick
import BoardGames

// Shows the dialogs that C++ asks its `host` for as the kit's AppDialogs over `parent`, and
// passes each answer back. A page creates one and hands `host` to its controller.
Item {
    id: layer

    property alias host: host

    DialogHost {
        id: host
        onDialogRequested: (id, title, body, confirm) => layer._show(id, title, body, confirm)
    }

    Component { id: dialogComponent; AppDialog {} }

    function _show(id, title, body, confirm) {
        const dialog = dialogComponent.createObject(layer.parent, {
            title: title, body: body, confirmText: confirm, objectName: "kit-dialog"
        })
        dialog.answered.connect(confirmed => host.answer(id, confirmed))
        dialog.closed.connect(dialog.destroy)
        dialog.open()
    }
}
