/*
 * Holds the run's single set of service replies, all zero at the start.
 */
#include "client/state/service_replies.h"

namespace {

ServiceReplies g_replies;

}  // namespace

ServiceReplies& Replies() { return g_replies; }
