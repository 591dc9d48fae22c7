import QtQuick
import QtTest

// Passes as a test case, but its binding loop warns: the run as a whole must fail.
TestCase {
    name: "BindingLoop"

    Item {
        width: height + 1
        height: width + 1
    }

    function test_passes() {
        compare(1, 1)
    }
}
