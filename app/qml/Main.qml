import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import BoardGames

ApplicationWindow {
    id: window
    width: 960
    height: 540
    visible: true
    title: "Ledrin"
    color: Skin.panel
    Material.theme: Material.Dark
    Material.accent: Skin.gold

    StackView {
        id: routes
        anchors.fill: parent
        initialItem: Item {}
    }
}
