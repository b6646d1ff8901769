// Resource numbers of the game program.
#pragma once

#define IDI_CINEGARD 1  // the program icon: the lowest number, so Explorer shows it
#define IDD_PASSWORD 100
#define IDC_PASSWORD_PROMPT 101
#define IDC_PASSWORD_EDIT 102
