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
