import QtQuick
import Varnette

// The narrow shell: the page full size with the floating tab bar and the mini player.
ScaffoldWithNavBar {
}
