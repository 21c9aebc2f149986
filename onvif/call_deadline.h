#ifndef ONVIF_CALL_DEADLINE_H
#define ONVIF_CALL_DEADLINE_H

struct soap;

namespace ONVIF {

// The whole-call deadline of a wrapper's context. The runtime looks at its own transfer timeout only between
// reads, and each read may wait a whole receive timeout: a camera that sends a byte shortly before every
// read would give up holds a call for twice the deadline and more. Here each read of a call waits at most
// what is left of the call's time.

// Hooks the reads of the context (a plugin of the runtime): from BeginCallDeadline() to EndCallDeadline(),
// a call may take at most `seconds`. Returns the runtime's result code.
int RegisterCallDeadline(soap* context, int seconds);

// The call on the context starts now: its reads end by its deadline, and a read once the deadline has
// passed fails as a receive timeout does.
void BeginCallDeadline(soap* context);
void EndCallDeadline(soap* context);

} // namespace ONVIF

#endif
