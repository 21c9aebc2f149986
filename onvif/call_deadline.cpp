/*
 * Installs a runtime plugin that replaces the context's read with one that, between
 * BeginCallDeadline and EndCallDeadline, waits no longer than the call has left.
 * RegisterCallDeadline keeps the runtime's own read and the deadline's length in the plugin's
 * data. Begin, End and the wrapped read find that data by plugin id. Begin and End do nothing on a
 * context without the plugin. Outside a running deadline, reads go straight to the runtime's read.
 */
#include "onvif/call_deadline.h"

#include "stdsoap2.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <new>

namespace ONVIF {

namespace {

using Clock = std::chrono::steady_clock;

const char plugin_id[] = "ORBISK-CALL-DEADLINE-1.0";

struct Call_Deadline {
    // The runtime's own read.
    size_t (*receive)(soap*, char*, size_t) = nullptr;
    Clock::duration length{};
    bool running = false;
    Clock::time_point end;
};

Call_Deadline* deadline_of(soap* context)
{
    return static_cast<Call_Deadline*>(soap_lookup_plugin(context, plugin_id));
}

// The runtime's receive timeout in microseconds; none (0) is longer than any deadline.
long long receive_timeout_microseconds(int timeout)
{
    if (timeout > 0) {
        return timeout * 1000000LL;
    }
    // Example: a timeout of 5 gives 5000000, and -250000 (already in microseconds) gives 250000. A
    // timeout of 0 gives the largest value, so the minimum below never picks it.
    return timeout < 0 ? -static_cast<long long>(timeout) : std::numeric_limits<long long>::max();
}

size_t receive_before_deadline(soap* context, char* buffer, size_t length)
{
    Call_Deadline* deadline = deadline_of(context);
    if (!deadline->running) {
        return deadline->receive(context, buffer, length);
    }
    const long long left =
        std::chrono::duration_cast<std::chrono::microseconds>(deadline->end - Clock::now()).count();
    if (left <= 0) {
        // What the runtime's read returns when its receive timeout runs out.
        context->errnum = 0;
        return 0;
    }
    // A negative receive timeout is one in microseconds; it is never 0, which would mean no timeout.
    const int own = context->recv_timeout;
    const long long wait = std::min(
        {receive_timeout_microseconds(own), left, static_cast<long long>(std::numeric_limits<int>::max())});
    // Example: with a 10 s receive timeout and 2.5 s left, wait is 2500000, and the read runs with
    // -2500000, that is 2.5 s in microseconds.
    context->recv_timeout = -static_cast<int>(wait);
    const size_t received = deadline->receive(context, buffer, length);
    // Restored so that the next read, and any read outside a deadline, uses the caller's timeout
    // unchanged.
    context->recv_timeout = own;
    return received;
}

int copy_plugin(soap*, soap_plugin* copy, soap_plugin* original)
{
    copy->data = new (std::nothrow) Call_Deadline(*static_cast<Call_Deadline*>(original->data));
    return copy->data ? SOAP_OK : SOAP_EOM;
}

void delete_plugin(soap*, soap_plugin* plugin)
{
    delete static_cast<Call_Deadline*>(plugin->data);
}

int create_plugin(soap* context, soap_plugin* plugin, void* seconds)
{
    auto* deadline = new (std::nothrow) Call_Deadline;
    if (!deadline) {
        return SOAP_EOM;
    }
    deadline->receive = context->frecv;
    deadline->length = std::chrono::seconds(*static_cast<int*>(seconds));
    plugin->id = plugin_id;
    plugin->data = deadline;
    plugin->fcopy = copy_plugin;
    plugin->fdelete = delete_plugin;
    context->frecv = receive_before_deadline;
    return SOAP_OK;
}

} // namespace

int RegisterCallDeadline(soap* context, int seconds)
{
    // The pointer to this local is read only by create_plugin, which runs during the registration.
    return soap_register_plugin_arg(context, create_plugin, &seconds);
}

void BeginCallDeadline(soap* context)
{
    if (Call_Deadline* deadline = deadline_of(context)) {
        deadline->running = true;
        deadline->end = Clock::now() + deadline->length;
    }
}

void EndCallDeadline(soap* context)
{
    if (Call_Deadline* deadline = deadline_of(context)) {
        deadline->running = false;
    }
}

} // namespace ONVIF
