#ifndef OBK_TEST_MEDIA_TEST_H
#define OBK_TEST_MEDIA_TEST_H

#include "reception_clock.h"

#include "orbisk/imaging_control.h"
#include "orbisk/media_control.h"

#include <boost/shared_ptr.hpp>

#include <iostream>

// Where the media test's streams show their progress and events, and the
// clock their reception loops keep: the console and real time, unless a
// test says otherwise. The event stream receives lines from the stream
// threads too; each line arrives in one write.
struct Media_Test_Environment {
    std::ostream* events = &std::cerr;
    Reception_Clock* clock = &steady_reception_clock();
};

// The media sections of the report: audio and video sources and encoder
// configurations, one stream per allowed pair with its totals and rates,
// then the imaging test over the video sources. Nothing without a media
// control.
void test_media(std::ostream& out, const boost::shared_ptr<Orbisk::Media_Control>& media,
                const boost::shared_ptr<Orbisk::Imaging_Control>& imaging,
                const Media_Test_Environment& environment = Media_Test_Environment());

// True when the options switch the configuration's encoding off; an
// encoding the options do not name is always allowed.
bool audio_encoding_disallowed(const Orbisk::Audio_Encoder_Config& config);
bool video_encoding_disallowed(const Orbisk::Video_Encoder_Config& config);

#endif
