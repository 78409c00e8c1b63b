@echo off
rem Registers the product's data sources for the current user. Linkset32.exe ADD runs this
rem file from its own folder and waits for it. The driver settings of the data sources are
rem in Tessvarn.ini beside this file; LinksetDsn.exe writes them into the driver manager's
rem odbc.ini and mirrors them under the machine's ODBC registry keys.
"%~dp0LinksetDsn.exe" "%~dp0Tessvarn.ini"
exit /b %ERRORLEVEL%
