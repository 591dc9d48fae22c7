/*
 * Defines the controller base's constructor, which passes the parent to QObject, and destructor.
 */
#include "platform/state/controller.h"

namespace varnette::state {

ControllerBase::ControllerBase(QObject* parent)
    : QObject(parent) {}

ControllerBase::~ControllerBase() = default;

} // namespace varnette::state
