#pragma once

namespace varnette::app {

enum class Brightness { light, dark };

} // namespace varnette::app
