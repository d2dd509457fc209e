#pragma once

#include <QColor>
#include <QString>

// The app's named colours: a screen names the colour it means, never an RGB literal, so that
// one look is changed in one place. Add a name here when a screen needs a new colour.
namespace app::colors {

inline const QColor theme{242, 77, 51};            // the brand red of bars and filled buttons
inline const QColor background{240, 241, 244};     // grouped screens' background
inline const QColor highlight{255, 5, 0};          // required-field stars, warnings
inline const QColor link{45, 123, 246};            // actionable blue texts and outlined buttons
inline const QColor systemBlue{0, 122, 255};
inline const QColor systemRed{255, 59, 48};
inline const QColor plainGray{128, 128, 128};      // the toolkit's plain grey (50% white)
inline const QColor secondaryText{142, 142, 147};  // placeholders, captions
inline const QColor darkGrayText{85, 85, 85};       // secondary lines of contact rows
inline const QColor disabledText{160, 160, 160};
inline const QColor separator{230, 230, 230};
inline const QColor lightBorder{211, 211, 211};
inline const QColor success{0, 187, 69};
inline const QColor black{0, 0, 0};
inline const QColor white{255, 255, 255};
inline const QColor dim{0, 0, 0, 128};             // the veil behind sheets and zoomed images
inline const QColor scanBar{0, 0, 0, 153};         // 60% black over the camera picture
inline const QColor darkGray{85, 85, 85};          // tile and category captions
inline const QColor lightGray{170, 170, 170};      // hairline borders of grid tiles
inline const QColor cardRule{224, 224, 224};       // the rule under each workbench card
inline const QColor lockedButton{170, 170, 170};   // an action button locked while its request runs
inline const QColor disabledFill{211, 211, 211};   // filled buttons that no longer act
inline const QColor grayLine{128, 128, 128};       // thin rules under bars and list rows
inline const QColor secondaryButton{160, 160, 165}; // filled buttons that are not the main action
inline const QColor disabledControl{150, 150, 150}; // titles of outlined buttons while disabled
inline const QColor fieldRule{224, 224, 224};       // the line under a form field
inline const QColor idleUnderline{171, 171, 171};  // an input's underline while not editing
inline const QColor scanLine{0, 187, 69, 160};     // the scan area's moving line
inline const QColor pagingTitleBar{255, 239, 213}; // the paging title bar's default background
inline const QColor flashOn{255, 204, 0};          // the scan screen's lit torch button
inline const QColor keyboard{209, 212, 217};       // the keyboard's background, in pictures
inline const QColor samplePhotoSun{255, 200, 60};  // the sample photo of the snapshot forms
inline const QColor formHeading{0, 0, 255};        // a workflow form's company and form names
inline const QColor textAreaBorder{211, 211, 211}; // the thin rounded border of a form's text areas
inline const QColor grayFrame{142, 142, 147};     // the rule under a training course, the delegate form's company frame
inline const QColor dateVeil{0, 0, 0, 77};         // 30% black behind the month picker's card
inline const QColor rowDisabledText{192, 192, 192}; // a form row's title, subtitle and text while disabled
inline const QColor textViewPlaceholder = QColor::fromRgbF(0, 0, 0.098f / 255.0f, 0.22f); // a text area's placeholder
inline const QColor pageText{51, 51, 51};          // the body text of the sample web page

inline const QColor pureBlue{0, 0, 255};          // the HR record's labels and section titles
inline const QColor pureRed{255, 0, 0};           // the HR record's required marks
inline const QColor recordRowTint{255, 254, 240}; // every other row of the HR record
inline const QColor sectionHeaderGray{211, 211, 211}; // the HR record's section headers

inline const QColor openRowFill{248, 248, 250};   // a pay or attendance line's opened items
inline const QColor closedRow{45, 3, 143};        // a pay or attendance line that cannot open
inline const QColor questionGlow{120, 230, 140};  // the questionnaire scan's line (alpha in code)
inline const QColor snapshotSky{140, 170, 200};   // the pallet snapshot's sample photo
inline const QColor snapshotWood{176, 128, 72};
inline const QColor snapshotBackdrop{210, 220, 230}; // the sampling snapshot's sample photo
inline const QColor snapshotLeaf{120, 150, 90};
// A named colour as a style sheet writes it, alpha included.
inline QString css(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

} // namespace app::colors
