/*
 * Registers the marquell resource bundle so its pictures can be loaded.
 */
#include "marquellresources.h"

#include <QtCore/qglobal.h>

void initMarquellResources()
{
    Q_INIT_RESOURCE(marquell);
}
