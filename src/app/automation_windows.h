// The automation: its rules and schedules read from the configuration at start and handed to
// every page (and to each page added later), and the window "Automation" behind Tools.
#pragma once

#include <QString>

class AutomationStateModel;
class Tfrm_Automation;

namespace app {

void createAutomation(const QString& iniPath);
// What the pages run and the window edits; null before createAutomation.
AutomationStateModel* automationModel();
// Shows the window, made at its first use, looking at the page in front.
Tfrm_Automation* showAutomationWindow();

}  // namespace app
