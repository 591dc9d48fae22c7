/*
 * Hands the parent to KeyedListModel; replaceRows() is a template in the header.
 */
#include "app/common/paged_list_model.h"

namespace varnette::app {

PagedListModel::PagedListModel(QObject* parent)
    : KeyedListModel(parent) {}

} // namespace varnette::app
