// Identifiers of the library's own resources.
#pragma once

// Background of the explorer-style toolbar, drawn by its 7-pixel corners.
#define IDB_KVXP_EXPLORER_TOOLBAR_BACKGROUND 17329

// The standard glyphs (CKVXPStdImages): 8 by 8 cells, id = row * 8 + column. PNG sets by cell size, black on
// transparent; the bitmap, black on magenta, serves displays of 15 bits per pixel or less.
#define IDB_KVXP_STD_IMAGES_LOW_COLOR 16129
#define IDB_KVXP_STD_IMAGES_9 17080
#define IDB_KVXP_STD_IMAGES_11 17304
#define IDB_KVXP_STD_IMAGES_13 17305
#define IDB_KVXP_STD_IMAGES_18 17308

// The standard glyphs as one vector canvas of 72 by 72: 9 by 9 cells, id = row * 8 + column.
#define IDR_KVXP_STD_IMAGES_SVG 17322

// Message images, 16 by 16 in a row: information outline, error, shield, success, warning, information,
// question, idea.
#define IDR_KVXP_MESSAGE_IMAGES_SVG 17321

// Black icons of links, pencils and users, recoloured where they are drawn: large (32) and small (16).
#define IDR_KVXP_LINK_LARGE_SVG 17436
#define IDR_KVXP_LINK_SMALL_SVG 17437
#define IDR_KVXP_PENCIL_LARGE_SVG 17438
#define IDR_KVXP_PENCIL_SMALL_SVG 17439
#define IDR_KVXP_USER_SMALL_SVG 17491
#define IDR_KVXP_USER_LARGE_SVG 17492

// The calculator's key labels, 25 by 20 in a row, black: the digits, the commands 1 to 16, the commands 50 to 59.
#define IDR_KVXP_CALCULATOR_KEYS_SVG 17140

// Number badges, 12 by 12 in a row: a black disc, then discs carrying 1 to 10 in white.
#define IDB_KVXP_BADGES 17327

// Cursors of the customize drag of toolbar buttons.
#define IDC_KVXP_DRAG_COPY 16004
#define IDC_KVXP_DRAG_DELETE 16133
#define IDC_KVXP_DRAG_MOVE 16146

// A mirrored arrow for selecting whole rows: the edit control's selection margin and the calendar's week numbers.
#define IDC_KVXP_SELECT_ROW 17066

// The label under the undo button's list of actions, for one and for several actions.
#define IDS_KVXP_UNDO_ACTIONS 17102
#define IDS_KVXP_UNDO_ONE_ACTION 17103

// The label of the calendar's Today button.
#define IDS_KVXP_CALENDAR_TODAY 17104
