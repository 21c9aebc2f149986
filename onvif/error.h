/*
 * Declares the exception tree the library throws. Error derives from std::runtime_error and
 * carries the message. The macro adds one subclass per ONVIF fault code, under the parent whose
 * code contains it. Catching a parent therefore catches every descendant: for example, catching
 * InvalidArgValError also catches NoProfileError and InvalidPositionError. name() returns the
 * class name of the object actually thrown, since each subclass overrides it.
 */
#ifndef ONVIF_ERROR_H
#define ONVIF_ERROR_H

#include <stdexcept>
#include <string>

namespace ONVIF {

// Root of the library's failures. The message is the text of the SOAP fault's detail, of a transport
// failure, or of a failed conversion.
class Error : public std::runtime_error {
public:
    // The message is passed to std::runtime_error, so what() returns it unchanged.
    explicit Error(const std::string& message) : std::runtime_error(message) {}

    // The class name without the namespace.
    virtual const char* name() const { return "Error"; }
};

} // namespace ONVIF

// Each subclass adds nothing but its name; the tree follows the ONVIF generic fault codes.
#define ONVIF_ERROR_CLASS(Class, Parent)                                                                     \
    namespace ONVIF {                                                                                        \
    class Class : public Parent {                                                                            \
    public:                                                                                                  \
        explicit Class(const std::string& message) : Parent(message) {}                                      \
        const char* name() const override { return #Class; }                                                 \
    };                                                                                                       \
    }

// ProtocolError, SenderError and ReceiverError derive straight from Error. Each later class names
// an earlier one as its parent, so a parent's macro line must come before its children's. Moving a
// line above its parent's would name a class that is not yet declared.
ONVIF_ERROR_CLASS(ProtocolError, Error)
ONVIF_ERROR_CLASS(SenderError, Error)
ONVIF_ERROR_CLASS(ReceiverError, Error)

ONVIF_ERROR_CLASS(InvalidArgValError, SenderError)
ONVIF_ERROR_CLASS(OperationProhibitedError, SenderError)
ONVIF_ERROR_CLASS(NotAuthorizedError, SenderError)

ONVIF_ERROR_CLASS(InvalidHostnameError, InvalidArgValError)
ONVIF_ERROR_CLASS(NoSourceError, InvalidArgValError)
ONVIF_ERROR_CLASS(SettingsInvalidError, InvalidArgValError)
ONVIF_ERROR_CLASS(ProfileExistsError, InvalidArgValError)
ONVIF_ERROR_CLASS(NoProfileError, InvalidArgValError)
ONVIF_ERROR_CLASS(NoConfigError, InvalidArgValError)
ONVIF_ERROR_CLASS(InvalidStreamSetupError, InvalidArgValError)
ONVIF_ERROR_CLASS(NoEntityError, InvalidArgValError)
ONVIF_ERROR_CLASS(NoPTZProfileError, InvalidArgValError)
ONVIF_ERROR_CLASS(SpaceNotSupportedError, InvalidArgValError)
ONVIF_ERROR_CLASS(InvalidPositionError, InvalidArgValError)
ONVIF_ERROR_CLASS(InvalidSpeedError, InvalidArgValError)
ONVIF_ERROR_CLASS(InvalidTranslationError, InvalidArgValError)
ONVIF_ERROR_CLASS(TimeoutNotSupportedError, InvalidArgValError)
ONVIF_ERROR_CLASS(InvalidVelocityError, InvalidArgValError)
ONVIF_ERROR_CLASS(PresetExistError, InvalidArgValError)
ONVIF_ERROR_CLASS(InvalidPresetNameError, InvalidArgValError)
ONVIF_ERROR_CLASS(NoTokenError, InvalidArgValError)

ONVIF_ERROR_CLASS(StreamConflictError, OperationProhibitedError)

ONVIF_ERROR_CLASS(ActionNotSupportedError, ReceiverError)
ONVIF_ERROR_CLASS(ActionError, ReceiverError)
ONVIF_ERROR_CLASS(OutOfMemoryError, ReceiverError)
ONVIF_ERROR_CLASS(CriticalError, ReceiverError)

ONVIF_ERROR_CLASS(NoSuchServiceError, ActionNotSupportedError)
ONVIF_ERROR_CLASS(NoImagingForSourceError, ActionNotSupportedError)
ONVIF_ERROR_CLASS(AudioNotSupportedError, ActionNotSupportedError)
ONVIF_ERROR_CLASS(PTZNotSupportedError, ActionNotSupportedError)
ONVIF_ERROR_CLASS(VideoAnalyticsNotSupportedError, ActionNotSupportedError)
ONVIF_ERROR_CLASS(AudioOutputNotSupportedError, ActionNotSupportedError)
ONVIF_ERROR_CLASS(AudioDecodingNotSupportedError, ActionNotSupportedError)

ONVIF_ERROR_CLASS(MaxNVTProfilesError, ActionError)
ONVIF_ERROR_CLASS(ConfigurationConflictError, ActionError)
ONVIF_ERROR_CLASS(DeletionOfFixedProfileError, ActionError)
ONVIF_ERROR_CLASS(ConfigModifyError, ActionError)
ONVIF_ERROR_CLASS(IncompleteConfigurationError, ActionError)
ONVIF_ERROR_CLASS(NoStatusError, ActionError)
ONVIF_ERROR_CLASS(MovingPTZError, ActionError)
ONVIF_ERROR_CLASS(TooManyPresetsError, ActionError)
ONVIF_ERROR_CLASS(NoHomePositionError, ActionError)
ONVIF_ERROR_CLASS(CannotOverwriteHomeError, ActionError)

#undef ONVIF_ERROR_CLASS

#endif
