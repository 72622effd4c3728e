#include "pagesresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be called inside a namespace.
static void registerPagesResources()
{
    Q_INIT_RESOURCE(pages);
}

void initMarquellPagesResources()
{
    static const bool registered = (registerPagesResources(), true);
    Q_UNUSED(registered);
}
