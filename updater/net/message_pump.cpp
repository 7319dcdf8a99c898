/*
 * Pumps one message through the UI; without a UI, work simply continues.
 */
#include "updater/net/message_pump.h"

#include "updater/ui/updater_ui.h"

namespace updater {

bool PumpOneMessage(UpdaterContext& context) {
  return context.ui == nullptr || context.ui->PumpMessage() != PumpResult::kQuit;
}

}  // namespace updater
