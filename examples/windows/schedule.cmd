@echo off
rem The nightly run of Horalux at 04:15 as a task of the Task Scheduler, in one line. C:\BBS is
rem the folder that is the board's drive C:, C:\Horalux the folder of horalux.exe. Standard input
rem comes from NUL, so a run never waits for a key; the output and the diagnostics go to
rem horalux.log in the board's folder. Run it once in a command prompt as the user who owns the
rem board's files. horalux-task.xml is the same task, exported.
schtasks /Create /TN Horalux /SC DAILY /ST 04:15 /TR "cmd.exe /d /c cd /d C:\BBS && C:\Horalux\horalux.exe <NUL >>horalux.log 2>&1"
