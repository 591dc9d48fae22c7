#pragma once

#include "platform/router/page_stack_state.h"
#include "platform/router/route_match.h"

#include <QList>

namespace varnette::router {

// The stack's holders for a new list of pages (bottom first). A new top page enters over the
// old top; a removed top page leaves over a page that was already there. `entersOverNothing`
// says whether a page added to an empty stack runs its transition.
PageStackState arrangePages(const PageStackState& state, const QList<RouteMatch>& pages,
                            bool entersOverNothing);

// The holders once the transition `transitionId` has run; an id that names no running
// transition changes nothing.
PageStackState finishTransition(const PageStackState& state, int transitionId);

} // namespace varnette::router
