// Identifiers of Stripwell's own resources: 100 to 166 and 32768 to 32863. The framework's standard ids are in
// mfc/afxres.h and the library's (16000 and up) in resources/library/LibraryResources.h.
#pragma once

// Message shown when OLE cannot be initialised at start-up.
#define IDP_OLE_INIT_FAILED 100

// Main frame: menu, accelerators, "Standard" toolbar and its bitmap, application icon, document template string.
#define IDR_MAINFRAME 128
// The second icon group.
#define IDR_STRIPWELL_TYPE 129

// Images: the docking panes' icons (two 16 x 16 images), the custom toolbar picture (26 x 26), the city cards of
// the owner-drawn combo box (six 85 x 85 pictures) and the toolbar's images as SVG (16 x 16 cells, five per row).
#define IDB_PANE_ICONS 147
#define IDB_CUSTOM_IMAGE 148
#define IDB_CITIES 149
#define IDB_TOOLBAR_SVG 151

// Popup menu of the menu button and the split button.
#define IDR_POPUP_MENU 166

// Commands of the frame and the placeholders that the application base fills with the toolbar and theme lists.
#define ID_VIEW_CUSTOMIZE 32768
#define ID_VIEW_TOOLBARS 32769
#define ID_VIEW_APP_THEME 32833

// Descriptions of the view types: the introduction, then one text per group of hosted controls.
#define IDS_VIEW_INTRO 32770
#define IDS_VIEW_EDIT_BOXES 32771
#define IDS_VIEW_COMBO_BOXES 32772
#define IDS_VIEW_DATE_TIME 32773
#define IDS_VIEW_SLIDERS 32774
#define IDS_VIEW_STATICS 32775
#define IDS_VIEW_COLOR_PICKERS 32776
#define IDS_VIEW_MENU_BUTTONS 32777
#define IDS_VIEW_FONT_BOXES 32778

// Docking panes.
#define ID_VIEW_RECENT_ACTIONS 32801
#define ID_VIEW_CONTROLS 32802

// Hosted controls of the "Standard" toolbar and the commands around them.
#define ID_DATE 32803
#define ID_TIME 32804
#define ID_DATE_TOUCH 32805
#define ID_EDIT_SIMPLE 32806
#define ID_EDIT_SPIN 32807
#define ID_EDIT_CALCULATOR 32808
#define ID_CALENDAR 32809
#define ID_PREV_GROUP 32844
#define ID_NEXT_GROUP 32845
#define ID_COMBO_DROPLIST 32846
#define ID_COMBO_DROPDOWN 32847
#define ID_COMBO_OWNERDRAW 32848
#define ID_SLIDER 32849
#define ID_SLIDER_ADVANCED 32850
#define ID_LABEL 32851
#define ID_IMAGE 32852
#define ID_COLOR_SIMPLE 32853
#define ID_COLOR_ADVANCED 32854
#define ID_COLOR_COMBO 32855
#define ID_MENU_BUTTON 32856
#define ID_SPLIT_BUTTON 32857
#define ID_POPUP_ITEM_1 32858
#define ID_POPUP_ITEM_2 32859
#define ID_POPUP_ITEM_3 32860
#define ID_FONT 32862
#define ID_FONT_SIZE 32863
