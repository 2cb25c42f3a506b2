{ Prints the expected results of the runtime library's date and time routines as a
  tab-separated table that tests/platform/datetime_test.cpp compares with rtl::FormatDateTime
  and friends.
  Regenerate (Free Pascal 3.2.2; never needed by the build):
    cd tools/fpc && fpc -O1 -FE/tmp datetime_cases.pas && /tmp/datetime_cases > ../../tests/platform/fixtures/datetime_cases.tsv
  Columns: routine, settings ("en" or "de"), arguments, input, input as IEEE bits, result.
  Date results print as IEEE bits; a result that raised prints "!" and the exception class. }
program datetime_cases;

{$mode delphi}{$H+}

uses
  SysUtils;

const
  Formats: array[0..41] of string = (
    'c', 'd', 'dd', 'ddd', 'dddd', 'ddddd', 'dddddd', 'm', 'mm', 'mmm', 'mmmm', 'yy', 'yyyy', 'y',
    'h', 'hh', 'n', 'nn', 's', 'ss', 'z', 'zzz', 't', 'tt', 'h:m', 'hh:mm:ss', 'h:mm am/pm',
    'hh:nn AM/PM', 'h a/p', 'h:nn ampm', 'H:NN A/P', 'dd/mm/yyyy', 'yyyy-mm-dd hh:nn:ss.zzz',
    '"Day" d "of" mmmm', '''week'' ddd', 'd.m.yy', 'mmm d, yyyy h:nn', 'dddd", "mmmm d', '',
    'hh"h"nn', 'yyyy/mm/dd', 'am/pm h');
  Stamps: array[0..11] of record Y, Mo, D, H, Mi, S, Ms: Word; end = (
    (Y: 1899; Mo: 12; D: 30; H: 0; Mi: 0; S: 0; Ms: 0),
    (Y: 2024; Mo: 2; D: 29; H: 0; Mi: 0; S: 0; Ms: 0),
    (Y: 2024; Mo: 2; D: 29; H: 13; Mi: 5; S: 9; Ms: 7),
    (Y: 1999; Mo: 12; D: 31; H: 23; Mi: 59; S: 59; Ms: 999),
    (Y: 2000; Mo: 1; D: 1; H: 12; Mi: 0; S: 0; Ms: 0),
    (Y: 2005; Mo: 7; D: 4; H: 0; Mi: 30; S: 0; Ms: 0),
    (Y: 1899; Mo: 12; D: 30; H: 9; Mi: 15; S: 30; Ms: 250),
    (Y: 1850; Mo: 6; D: 15; H: 6; Mi: 0; S: 0; Ms: 0),
    (Y: 1900; Mo: 3; D: 1; H: 0; Mi: 0; S: 1; Ms: 0),
    (Y: 2100; Mo: 12; D: 31; H: 11; Mi: 59; S: 0; Ms: 0),
    (Y: 1; Mo: 1; D: 1; H: 0; Mi: 0; S: 0; Ms: 0),
    (Y: 9999; Mo: 12; D: 31; H: 18; Mi: 45; S: 0; Ms: 0));
  DateTexts: array[0..20] of string = (
    '3/15/2024', '15/3/2024', '15.03.2024', '2/29/2024', '2/30/2024', ' 3 / 15 / 2024 ', '3/15/2024/',
    '12/31/1999', '1/1/0001', '3.15.2024', '', 'abc', '3/15/2024 10:00', '13/1/2024', '0/1/2024',
    '3//2024', '31.12.1999', '1.1.2000', '29.02.2023', '03/05/2024', '10000/1/1');
  TimeTexts: array[0..19] of string = (
    '10:30', '10:30:15', '10:30:15.250', '1:02 PM', '12:00 AM', '12:00 PM', 'pm 3:15', '13:00 PM',
    '24:00', '23:59:59', '7', '7 am', '10:60', '', 'abc', ' 8 : 05 ', '10:30 xx', '0:00 am', '10.30',
    '9:05:07');
  DateTimeTexts: array[0..9] of string = (
    '3/15/2024 10:30', '3/15/2024', '10:30', '3/15/2024 1:00 PM', '15.03.2024 10:30:15',
    '3/15/2024 25:00', 'x', '1/1/1850 06:00', '3/15/2024  10:30:01', '12/30/1899 12:00');

var
  En, De: TFormatSettings;

function Bits(const V: Double): string;
begin
  Result := IntToHex(PInt64(@V)^, 16);
end;

procedure Row(const Routine, Settings, Args, Input, InputBits, Res: string);
begin
  Write(Routine, #9, Settings, #9, Args, #9, Input, #9, InputBits, #9, Res, #10);
end;

procedure ParseRows(const Routine, Text: string; const Settings: string; const FS: TFormatSettings);
var
  S: string;
begin
  try
    if Routine = 'StrToDate' then
      S := Bits(StrToDate(Text, FS))
    else if Routine = 'StrToTime' then
      S := Bits(StrToTime(Text, FS))
    else
      S := Bits(StrToDateTime(Text, FS));
  except
    on E: Exception do S := '!' + E.ClassName;
  end;
  Row(Routine, Settings, '', Text, '', S);
end;

var
  I, J: Integer;
  V: TDateTime;
  Y, Mo, D, H, Mi, S, Ms: Word;
  Text: string;
begin
  En := DefaultFormatSettings;
  En.DecimalSeparator := '.';
  En.DateSeparator := '/';
  En.TimeSeparator := ':';
  En.ShortDateFormat := 'M/d/yyyy';
  En.LongDateFormat := 'dddd, MMMM d, yyyy';
  En.ShortTimeFormat := 'h:nn';
  En.LongTimeFormat := 'h:nn:ss';
  En.TimeAMString := 'AM';
  En.TimePMString := 'PM';
  En.TwoDigitYearCenturyWindow := 50;
  for I := 1 to 12 do
  begin
    En.ShortMonthNames[I] := Copy('JanFebMarAprMayJunJulAugSepOctNovDec', I * 3 - 2, 3);
  end;
  En.LongMonthNames[1] := 'January'; En.LongMonthNames[2] := 'February'; En.LongMonthNames[3] := 'March';
  En.LongMonthNames[4] := 'April'; En.LongMonthNames[5] := 'May'; En.LongMonthNames[6] := 'June';
  En.LongMonthNames[7] := 'July'; En.LongMonthNames[8] := 'August'; En.LongMonthNames[9] := 'September';
  En.LongMonthNames[10] := 'October'; En.LongMonthNames[11] := 'November'; En.LongMonthNames[12] := 'December';
  for I := 1 to 7 do
    En.ShortDayNames[I] := Copy('SunMonTueWedThuFriSat', I * 3 - 2, 3);
  En.LongDayNames[1] := 'Sunday'; En.LongDayNames[2] := 'Monday'; En.LongDayNames[3] := 'Tuesday';
  En.LongDayNames[4] := 'Wednesday'; En.LongDayNames[5] := 'Thursday'; En.LongDayNames[6] := 'Friday';
  En.LongDayNames[7] := 'Saturday';
  { The fixed settings are the defaults too, and lines end in CR LF, as on the C++ side. }
  DefaultFormatSettings := En;
  DefaultTextLineBreakStyle := tlbsCRLF;
  De := En;
  De.DecimalSeparator := ',';
  De.ThousandSeparator := '.';
  De.DateSeparator := '.';
  De.ShortDateFormat := 'dd.MM.yyyy';
  De.LongTimeFormat := 'hh:nn:ss';
  De.ShortTimeFormat := 'hh:nn';

  for J := Low(Stamps) to High(Stamps) do
  begin
    with Stamps[J] do
      if Y < 1899 then
        V := EncodeDate(Y, Mo, D) - EncodeTime(H, Mi, S, Ms)
      else
        V := EncodeDate(Y, Mo, D) + EncodeTime(H, Mi, S, Ms);
    with Stamps[J] do
      Text := Format('%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%.3d', [Y, Mo, D, H, Mi, S, Ms]);
    for I := Low(Formats) to High(Formats) do
      Row('FormatDateTime', 'en', Formats[I], Text, Bits(V), FormatDateTime(Formats[I], V, En));
    for I := 0 to 6 do
      Row('FormatDateTime', 'de', Formats[I], Text, Bits(V), FormatDateTime(Formats[I], V, De));
    DecodeDate(V, Y, Mo, D);
    DecodeTime(V, H, Mi, S, Ms);
    Row('Decode', 'en', '', Text, Bits(V), Format('%d %d %d %d %d %d %d %d', [Y, Mo, D, H, Mi, S, Ms, DayOfWeek(V)]));
    with Stamps[J] do
      Row('EncodeDate', 'en', Format('%d %d %d', [Y, Mo, D]), Text, '', Bits(EncodeDate(Y, Mo, D)));
  end;

  for I := Low(DateTexts) to High(DateTexts) do
  begin
    ParseRows('StrToDate', DateTexts[I], 'en', En);
    ParseRows('StrToDate', DateTexts[I], 'de', De);
  end;
  for I := Low(TimeTexts) to High(TimeTexts) do
  begin
    ParseRows('StrToTime', TimeTexts[I], 'en', En);
    ParseRows('StrToTime', TimeTexts[I], 'de', De);
  end;
  for I := Low(DateTimeTexts) to High(DateTimeTexts) do
  begin
    ParseRows('StrToDateTime', DateTimeTexts[I], 'en', En);
    ParseRows('StrToDateTime', DateTimeTexts[I], 'de', De);
  end;
end.
