/*
 * Builds a dialog-style window that deletes itself on close, with one row of controls per video
 * channel, up to kMaxRows. Each row's widgets get object names formed from a word and the row
 * index. Those names are the only link between a row and later code: getFileParameters finds the
 * widgets by name, and slotOpenFile reads the row back from the name of the button that sent it.
 * OK is forwarded as signalAccept; Cancel closes the window.
 */
#include "openvideofile.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

#include "ui_openvideofile.h"

namespace {

// The program plays one channel from a file.
constexpr int kMaxRows = 1;
// Upper bound, in seconds, of each row's delay spin box, whose lower bound is 0.
constexpr int kMaxDelaySeconds = 120;
// Prefixes of the per-row object names. slotOpenFile strips kOpenVideoWord and parses what remains
// as the row, so the prefixes must stay the same in both places.
const QLatin1String kFileNameWord("FileName");
const QLatin1String kDelayWord("Delay");
const QLatin1String kCycledWord("Cycled");
const QLatin1String kOpenVideoWord("OpenVideo");

// For example, kDelayWord with row 0 gives "Delay0".
QString RowObjectName(QLatin1String word, int row)
{
    return QStringLiteral("%1%2").arg(word).arg(row);
}

}  // namespace

COpenVideoFile::COpenVideoFile(int channels, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::COpenVideoFile>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog);
    // Because of this attribute, close(), which slotRejected also calls, destroys the object, so a
    // caller must not use its pointer after the window closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Open video file"));
    // OK does not close the window here; the receiver of signalAccept reads the rows and closes
    // it.
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &COpenVideoFile::signalAccept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &COpenVideoFile::slotRejected);
    // A channel count below 1 adds no rows, and getFileParameters then returns an empty string for
    // every row.
    for (int row = 0; row < std::min(channels, kMaxRows); ++row)
        addRow(row);
    // Sized after the rows are inserted. Fixing only the height lets the user widen the window,
    // and the stretch factor on the file field takes up the extra width.
    resize(sizeHint());
    setFixedHeight(sizeHint().height());
    show();
}

COpenVideoFile::~COpenVideoFile() = default;

void COpenVideoFile::addRow(int row)
{
    // The widgets are parented to the window itself, so findChild reaches them; the layout gets
    // its owner only when vLayout takes it below.
    auto* layout = new QHBoxLayout;
    auto* fileName = new QLineEdit(this);
    fileName->setObjectName(RowObjectName(kFileNameWord, row));
    auto* delay = new QSpinBox(this);
    delay->setObjectName(RowObjectName(kDelayWord, row));
    delay->setRange(0, kMaxDelaySeconds);
    delay->setSuffix(tr("s"));
    auto* cycled = new QCheckBox(tr("Cycled"), this);
    cycled->setObjectName(RowObjectName(kCycledWord, row));
    auto* open = new QPushButton(QIcon(QStringLiteral(":/videoOpen")), QString(), this);
    open->setObjectName(RowObjectName(kOpenVideoWord, row));
    connect(open, &QPushButton::clicked, this, &COpenVideoFile::slotOpenFile);

    layout->addWidget(fileName, 1);
    layout->addWidget(new QLabel(tr("delay"), this));
    layout->addWidget(delay);
    layout->addWidget(cycled);
    layout->addWidget(open);
    // Inserting at index row keeps the rows in order, ahead of any items the form already placed
    // in vLayout.
    m_ui->vLayout->insertLayout(row, layout);
}

QString COpenVideoFile::getFileParameters(int row, bool* cycled, int* delay) const
{
    // A missing file field means there is no such row; the outputs are then left unwritten.
    const auto* fileName = findChild<QLineEdit*>(RowObjectName(kFileNameWord, row));
    if (!fileName)
        return {};
    const auto* cycledBox = findChild<QCheckBox*>(RowObjectName(kCycledWord, row));
    // Each output is written only when both its pointer and its widget exist, so callers preset
    // their defaults.
    if (cycled && cycledBox)
        *cycled = cycledBox->isChecked();
    const auto* delayBox = findChild<QSpinBox*>(RowObjectName(kDelayWord, row));
    if (delay && delayBox)
        *delay = delayBox->value();
    return fileName->text().trimmed();
}

void COpenVideoFile::slotRejected()
{
    close();
}

void COpenVideoFile::slotOpenFile()
{
    // Only buttons made by addRow carry names of the form "OpenVideo<row>". A direct call, with no
    // sender, or any other sender does nothing.
    const QString name = sender() ? sender()->objectName() : QString();
    if (!name.startsWith(kOpenVideoWord))
        return;
    bool isNumber = false;
    // "OpenVideo0" yields row 0. A non-numeric or negative tail fails toUInt, and the unsigned
    // comparison rejects rows at or beyond kMaxRows.
    const unsigned row = name.mid(kOpenVideoWord.size()).toUInt(&isNumber);
    if (!isNumber || row >= unsigned(kMaxRows))
        return;
    auto* fileName = findChild<QLineEdit*>(RowObjectName(kFileNameWord, int(row)));
    if (!fileName)
        return;
    // An empty result means the user cancelled the dialog, and the field keeps its previous text.
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Video"), QString(),
                                                      tr("Video Files (*.avi *.mp4)"), nullptr, QFileDialog::ReadOnly);
    if (!path.isEmpty())
        fileName->setText(path.trimmed());
}
