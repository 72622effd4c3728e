/*
 * Builds a plain top-level widget titled with the application name that shows one centred,
 * translatable start-up line. The widget owns its layout and label through Qt's parent-child tree.
 */
#include "placeholderwindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

std::unique_ptr<QWidget> CreatePlaceholderWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QCoreApplication::applicationName());
    auto* layout = new QVBoxLayout(window.get());
    auto* label = new QLabel(QCoreApplication::translate("CPlaceholderWindow", "Marquell is starting up."));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    window->resize(480, 240);
    return window;
}
