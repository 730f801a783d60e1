// The "Try on past logs" window: how often each notification term would have fired over the
// last days' logs, with examples, while the trial runs on a worker.
#pragma once

#include <QDialog>
#include <memory>

#include "history/past_log_trial.h"

namespace Ui {
class Tfrm_PastLogTrial;
}

class Tfrm_PastLogTrial : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_PastLogTrial(QWidget* parent = nullptr);
    ~Tfrm_PastLogTrial() override;

    // Shows the window and tries `terms` (as typed, comma-separated) with the case rule over the
    // logs under `logDir` of the last seven days; a trial still running is cancelled.
    void start(const QString& logDir, const QString& terms, bool caseSensitive);
    void shutdown() { m_trial.shutdown(); }

private:
    void btn_CancelClick();
    void onFinished(const PastLogTrialResult& result);
    void showExamples(int row);

    std::unique_ptr<Ui::Tfrm_PastLogTrial> ui;
    PastLogTrial m_trial;
    PastLogTrialResult m_result;
};
