// Resource identifiers of TAVELIN.dll.
#pragma once

// String table
#define IDS_PROJNAME 1     // "Tavelin Developer Studio Add-in"
#define IDS_DESCRIPTION 2  // registry "Description"
#define IDS_CMD_SAMPLE 3
#define IDS_NOT_TEXT_DOCUMENT 4  // "Command Is Active When Text Type Document Is Present."
#define IDS_CMD_FILECOMMENT 5
#define IDS_CMD_OPTION 6
#define IDS_CMD_FUNCTIONCOMMENT 7
#define IDS_CMD_CHANGELOGCOMMENT 8
#define IDS_CMD_FORMATCODE 9
#define IDS_CMD_UPDATECOMMENT 10
#define IDS_UPDATE_NOT_FOUND 11  // the selection begins with no comment made from the templates
#define IDS_UPDATE_DROPPED 12    // the arguments whose descriptions were dropped follow

// Bitmaps
#define IDB_TOOLBAR_MEDIUM 128  // 112 x 16, seven glyphs
#define IDB_TOOLBAR_LARGE 129   // 64 x 32, two glyphs

// Dialogs
#define IDD_FILL_INFORMATION 129
#define IDD_USER_MACRO_PAGE 131
#define IDD_MENU_OWNER 132

// Controls of the "Fill Information" dialog
#define IDC_ANSWER 1000
#define IDC_PROMPT_LABEL 1001

// Controls of the user macro page
#define IDC_ADD_NEW 1002
#define IDC_MACRO_LIST 1003
#define IDC_MACRO_VALUE 1004
#define IDC_UPDATE 1005
#define IDC_DELETE 1006
#define IDC_EDIT_MACRO_FILE 1007
#define IDC_WRITE_MACRO_FILE 1008
#define IDC_RELOAD_MACRO_FILE 1009
#define IDC_EDIT_COMMENT_TEMPLATE 1010
#define IDC_RELOAD_COMMENT_TEMPLATE 1011

// Template menu items: 1025 + index of the extra template
#define ID_FIRST_TEMPLATE 1025
