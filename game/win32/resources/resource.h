// Resource numbers of the game program.
#pragma once

#define IDD_PASSWORD 100
#define IDC_PASSWORD_PROMPT 101
#define IDC_PASSWORD_EDIT 102
