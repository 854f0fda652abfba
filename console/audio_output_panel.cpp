/*
 * A group box that lets the operator pick the audio output the route plays through, from a combo
 * box listing the system default and the attached outputs. The list is rebuilt whenever the
 * outputs change or after a choice is saved, keeping a disconnected chosen output as an extra "not
 * connected" row. A red note, hidden at first, reports a failed save or that the chosen output
 * dropped and sound fell back to the default. Visible changes to the note are announced through
 * noteChanged.
 */
#include "console/audio_output_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/platform/platform.h"
#include "foundation/widgets/widget_colours.h"

AudioOutputPanel::AudioOutputPanel(AppContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("声音输出"), parent),
      appDir_(context.appDir),
      route_(context.platform->Audio()) {
    setObjectName(QStringLiteral("AudioOutputPanel"));
    auto* column = new QVBoxLayout(this);
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("AudioOutputChoice"));
    choice_->setAccessibleName(QStringLiteral("声音输出"));
    // The keys belong to the console.
    choice_->setFocusPolicy(Qt::NoFocus);
    choice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice_->setMinimumContentsLength(16);
    column->addWidget(choice_);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("AudioOutputNote"));
    note_->setWordWrap(true);
    SetTextColour(note_, Qt::red);
    note_->hide();
    column->addWidget(note_);

    connect(choice_, &QComboBox::activated, this, &AudioOutputPanel::choose);
    connect(&route_.outputs(), &AudioOutputs::outputsChanged, this, &AudioOutputPanel::fill);
    connect(&route_, &AudioRoute::routeChanged, this, &AudioOutputPanel::showRoute);
    fill();
    showRoute();
}

// The default first, then the outputs attached now; the chosen one stays listed while it is not.
void AudioOutputPanel::fill() {
    // Blocks the combo box's signals while the list is cleared and refilled, so rebuilding raises
    // no index-change signals.
    const QSignalBlocker quiet(choice_);
    choice_->clear();
    choice_->addItem(QStringLiteral("系统默认输出"), QByteArray());
    // An empty chosen id stands for the default, which is always the first row.
    bool chosenListed = route_.chosen().isEmpty();
    for (const AudioOutputInfo& output : route_.outputs().outputs()) {
        choice_->addItem(output.name.isEmpty() ? QString::fromUtf8(output.id) : output.name,
                         output.id);
        chosenListed = chosenListed || output.id == route_.chosen();
    }
    if (!chosenListed) {
        const QString name = route_.chosenName().isEmpty() ? QString::fromUtf8(route_.chosen())
                                                           : route_.chosenName();
        choice_->addItem(name + QStringLiteral("（未连接）"), route_.chosen());
    }
    // If the chosen id matches no row, findData gives -1 and the default at index 0 is selected.
    choice_->setCurrentIndex(std::max(0, choice_->findData(route_.chosen())));
}

void AudioOutputPanel::choose(int index) {
    const QByteArray id = choice_->itemData(index).toByteArray();
    QString name = choice_->itemText(index);
    // For an attached output, the name passed on is its own, which may be empty even where the row
    // shows its id.
    for (const AudioOutputInfo& output : route_.outputs().outputs()) {
        if (output.id == id) {
            name = output.name;
        }
    }
    route_.choose(id, name);
    // When saving fails, the note shows the error and the method returns before the list is
    // rebuilt.
    if (!route_.store(appDir_)) {
        note_->setText(QStringLiteral("无法保存声音输出的选择（config\\audio.ini）"));
        note_->show();
        emit noteChanged();
        return;
    }
    fill();
    showRoute();
}

void AudioOutputPanel::showRoute() {
    const bool fallen = route_.fallenBack();
    if (fallen) {
        const QString name = route_.chosenName().isEmpty() ? QString::fromUtf8(route_.chosen())
                                                           : route_.chosenName();
        note_->setText(QStringLiteral("“%1”已断开，声音改由系统默认输出播放").arg(name));
    }
    // Emits only when the note's visibility actually flips, e.g. fallen while hidden; new text
    // alone emits nothing.
    if (fallen != saysSomethingIsWrong()) {
        note_->setVisible(fallen);
        emit noteChanged();
    }
}

bool AudioOutputPanel::saysSomethingIsWrong() const {
    return !note_->isHidden();
}
