<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Calc</name>
    <message>
        <source>Tovrate - Ошибка</source>
        <translation>Tovrate - Error</translation>
    </message>
    <message>
        <source>Продолжительность равна нулю!<byte value="xd"/>Необходимая продолжительность: как минимум 1 секунда</source>
        <translation>The length is zero!<byte value="xd"/>The length must be at least 1 second</translation>
    </message>
    <message>
        <source>Введите верные значения продолжительности!</source>
        <translation>Enter a valid length!</translation>
    </message>
    <message>
        <source>Файл аудио не выбран!<byte value="xd"/>Нажмите на кнопку &quot;...&quot; и выберите аудиофайл<byte value="xd"/><byte value="xd"/>Подставлен псевдо-файл размером 80 Мб!<byte value="xd"/>Требуется перерасчет!!!</source>
        <translation>No audio file chosen!<byte value="xd"/>Press the &quot;...&quot; button and choose an audio file<byte value="xd"/><byte value="xd"/>A make-believe file of 80 MB has been put in!<byte value="xd"/>Calculate again!!!</translation>
    </message>
    <message>
        <source>Неверные данные!<byte value="xd"/>Размер звукового файла превышает размер желаемого файла</source>
        <translation>Invalid data!<byte value="xd"/>The audio file is larger than the file you want</translation>
    </message>
    <message>
        <source>Нет файла</source>
        <translation>No file</translation>
    </message>
    <message>
        <source>Произвольно</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>1xCD 650 Мб</source>
        <translation>1xCD 650 MB</translation>
    </message>
    <message>
        <source>1xCD 700 Мб</source>
        <translation>1xCD 700 MB</translation>
    </message>
    <message>
        <source>1xCD 800 Мб</source>
        <translation>1xCD 800 MB</translation>
    </message>
    <message>
        <source>1xCD 870 Мб</source>
        <translation>1xCD 870 MB</translation>
    </message>
    <message>
        <source>2xCD 650 Мб</source>
        <translation>2xCD 650 MB</translation>
    </message>
    <message>
        <source>2xCD 700 Мб</source>
        <translation>2xCD 700 MB</translation>
    </message>
    <message>
        <source>2xCD 800 Мб</source>
        <translation>2xCD 800 MB</translation>
    </message>
    <message>
        <source>Длина видео (сек): </source>
        <translation>Video length (s): </translation>
    </message>
    <message>
        <source>Размер файла (Мб): </source>
        <translation>File size (MB): </translation>
    </message>
    <message>
        <source>Размер аудио (Мб): </source>
        <translation>Audio size (MB): </translation>
    </message>
    <message>
        <source>Размер видео (Мб): </source>
        <translation>Video size (MB): </translation>
    </message>
    <message>
        <source>БИТРЕЙТ  (кбит/с): </source>
        <translation>BITRATE  (kbit/s): </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Видео</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Длина (ЧЧ:ММ:СС):</source>
        <translation>Length (HH:MM:SS):</translation>
    </message>
    <message>
        <source>Аудио</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Битрейт аудио (кбит/с):</source>
        <translation>Audio bitrate (kbit/s):</translation>
    </message>
    <message>
        <source>Битрейт аудио-данных (звуковой дорожки). Чем больше значение, тем больше размер.</source>
        <translation>The bitrate of the audio data (the soundtrack). The higher the value, the larger the size.</translation>
    </message>
    <message>
        <source>Перемещайте ползунок для получения оптимального стандартного значения битрейта аудио.</source>
        <translation>Move the slider to the standard audio bitrate that suits you best.</translation>
    </message>
    <message>
        <source>Текущее значение битрейта аудио.</source>
        <translation>The current audio bitrate.</translation>
    </message>
    <message>
        <source>Размер аудио (Мб):</source>
        <translation>Audio size (MB):</translation>
    </message>
    <message>
        <source>Если у Вас звуковая дорожка сохранена в файл, то выберите этот файл. Программа просчитает битрейт используя данные о размере файла.</source>
        <translation>If your soundtrack is saved in a file, choose that file. The program works out the bitrate from the file&apos;s size.</translation>
    </message>
    <message>
        <source>Выберите аудио-файл.</source>
        <translation>Choose an audio file.</translation>
    </message>
    <message>
        <source>Размер выбранного аудио-файла (Мб).</source>
        <translation>The size of the chosen audio file (MB).</translation>
    </message>
    <message>
        <source>Желаемый размер</source>
        <translation>Target size</translation>
    </message>
    <message>
        <source>Размер в Мб:</source>
        <translation>Size in MB:</translation>
    </message>
    <message>
        <source>Желаемый размер получаемого фильма (в мегабайтах).</source>
        <translation>The size you want the finished film to have (in megabytes).</translation>
    </message>
    <message>
        <source>В дисках:</source>
        <translation>On discs:</translation>
    </message>
    <message>
        <source>1xCD 700 Мб</source>
        <translation>1xCD 700 MB</translation>
    </message>
    <message>
        <source>Индикатор</source>
        <translation>Indicator</translation>
    </message>
    <message>
        <source>Индикатор Scroll Lock</source>
        <translation>Scroll Lock indicator</translation>
    </message>
    <message>
        <source>Вкл.</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Частота мигания (сек):</source>
        <translation>Blink interval (s):</translation>
    </message>
    <message>
        <source>Вкл/Выкл Scroll Lock</source>
        <translation>Scroll Lock on/off</translation>
    </message>
    <message>
        <source>Помнить настройки</source>
        <translation>Remember settings</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Раз уж ты такой продвинутый, что создал ярлык для файла со свойством &quot;во весь экран&quot; то уж я сделал кнопочку &quot;Восстановить&quot; специально для таких продвинутых как ты ;) . Давай, жми и восстанавливай размер окна так, как это задумал я!!! Ишь ты, блин! Откуда только такие одаренные берутся?!?! </source>
        <translation>Since you are so advanced that you made a shortcut that starts the program &quot;maximized&quot;, I made a &quot;Restore&quot; button specially for advanced folks like you ;) . Go on, press it and give the window back the size I meant it to have!!! Well, would you look at that! Where do such gifted people even come from?!?! </translation>
    </message>
    <message>
        <source>Часы</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>Минуты</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Секунды</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>Битрейт аудио (кбит/с)</source>
        <translation>Audio bitrate (kbit/s)</translation>
    </message>
    <message>
        <source>Шкала битрейта аудио (кбит/с)</source>
        <translation>Audio bitrate scale (kbit/s)</translation>
    </message>
    <message>
        <source>Текущее значение битрейта аудио (кбит/с)</source>
        <translation>Current audio bitrate (kbit/s)</translation>
    </message>
    <message>
        <source>Размер аудио (Мб)</source>
        <translation>Audio size (MB)</translation>
    </message>
    <message>
        <source>Выбрать аудиофайл</source>
        <translation>Choose an audio file</translation>
    </message>
    <message>
        <source>Размер выбранного аудиофайла (Мб)</source>
        <translation>Size of the chosen audio file (MB)</translation>
    </message>
    <message>
        <source>Желаемый размер в Мб</source>
        <translation>Target size in MB</translation>
    </message>
    <message>
        <source>Справка об индикаторе</source>
        <translation>About the indicator</translation>
    </message>
    <message>
        <source>Мигать Scroll Lock</source>
        <translation>Blink Scroll Lock</translation>
    </message>
    <message>
        <source>Частота мигания (сек)</source>
        <translation>Blink interval (s)</translation>
    </message>
    <message>
        <source>Результат расчёта</source>
        <translation>Calculation result</translation>
    </message>
    <message>
        <source>: больше</source>
        <translation>: more</translation>
    </message>
    <message>
        <source>: меньше</source>
        <translation>: less</translation>
    </message>
    <message>
        <source>кбит/с</source>
        <translation>kbit/s</translation>
    </message>
    <message>
        <source>В зависимости от введенных Вами данных (желаемый размер файла, длина видео, битрейт аудио) программа рассчитает желаемый битрейт (килобит/сек) для видеофайла.</source>
        <translation>From the data you enter (the file size you want, the video&apos;s length, the audio bitrate) the program works out the bitrate (kilobit/s) the video file needs.</translation>
    </message>
    <message>
        <source>Tovrate - Справка</source>
        <translation>Tovrate - Help</translation>
    </message>
    <message>
        <source>Секретная зона - GREETZZZ</source>
        <translation>Secret zone - GREETZZZ</translation>
    </message>
    <message>
        <source>Новая функция!</source>
        <translation>New feature!</translation>
    </message>
    <message>
        <source>Новая функция программы - индикатор работы (лампочка Scroll Lock)<byte value="xd"/><byte value="xd"/>Раз уж программа предназначена для помощи тем, кто кодирует из DVD в DivX, а процесс этот довольно долгий, то исходя из своего собственного опыта, а именно:<byte value="xd"/>Долгими ночами, оставляя какой-нибудь фильм кодироваться и пытаясь в это время спать со включенным монитором (включенным - на случай того, если винда зависнет и это дело увидев, нажать со злости &quot;Power OFF&quot; и лечь нормально спать :-)<byte value="xd"/>А когда монитор светит в лицо, спать совсем не охота... Выключив же его, мы теряем возможность открыв на секунду глаза, тревожно глянуть на монитор в надежде НЕ увидеть BSOD (синий экран)...<byte value="xd"/><byte value="xd"/>Все! Прошли те времена! Выключайте монитор - ведь есть клавиатура, а где есть клавиатура, есть и лампочка &quot;Scroll Lock&quot; и если она радостно подмигивает Вам в ночи, то все в порядке! Здорово, правда? ;)</source>
        <translation>A new feature of the program - the busy indicator (the Scroll Lock lamp)<byte value="xd"/><byte value="xd"/>Since the program is there to help those who encode from DVD to DivX, and that takes quite a while, I went by my own experience, namely:<byte value="xd"/>Long nights, leaving some film to encode and trying to sleep meanwhile with the monitor on (on - in case Windows hangs, so that you see it, hit &quot;Power OFF&quot; in a rage and go to sleep properly :-)<byte value="xd"/>But with the monitor shining in your face, sleep just won&apos;t come... Switch it off, though, and you can no longer open your eyes for a second and glance anxiously at the monitor, hoping NOT to see a BSOD (the blue screen)...<byte value="xd"/><byte value="xd"/>That&apos;s it! Those days are over! Switch the monitor off - there is the keyboard, and where there is a keyboard, there is the &quot;Scroll Lock&quot; lamp, and if it winks at you cheerfully in the night, all is well! Neat, isn&apos;t it? ;)</translation>
    </message>
    <message>
        <source>MP3 Файл|*.mp3|WAV Файл|*.wav|OGG Файл|*.ogg|AC3 Файл|*.ac3|Все файлы|*.*</source>
        <translation>MP3 file|*.mp3|WAV file|*.wav|OGG file|*.ogg|AC3 file|*.ac3|All files|*.*</translation>
    </message>
    <message>
        <source>MIRDANE Tovrate v2.2<byte value="xd"/><byte value="xd"/>Данная утилита может пригодиться тем людям, кто часто конвертирует DVD-видео в AVI/DivX. При этом возникает потребность точно подобрать размер файла, чтобы он поместился, скажем, на 650 Мб болванку. Для этого нужно точно рассчитать битрейт кодирования видео. Конечно, можно воспользоваться обычным калькулятором :-)<byte value="xd"/><byte value="xd"/>А здесь Вы указываете желаемый размер файла, время фильма, битрейт звука и программа рассчитает относительно этого битрейт видео (килобит/сек), который Вы и должны указать в настройках кодека.<byte value="xd"/><byte value="xd"/>Если у Вас возникли вопросы или есть предложения, то пишите:<byte value="xd"/><byte value="xd"/>mailto: </source>
        <translation>MIRDANE Tovrate v2.2<byte value="xd"/><byte value="xd"/>This utility comes in handy for people who often convert DVD video to AVI/DivX. Then the file&apos;s size has to be hit exactly, so that it fits on, say, a 650 MB blank. For that the video&apos;s encoding bitrate has to be worked out exactly. Of course, you could use an ordinary calculator :-)<byte value="xd"/><byte value="xd"/>Here, though, you enter the file size you want, the film&apos;s length and the sound&apos;s bitrate, and the program works out from them the video bitrate (kilobit/s) that you then give in the codec&apos;s settings.<byte value="xd"/><byte value="xd"/>If you have questions or suggestions, write to:<byte value="xd"/><byte value="xd"/>mailto: </translation>
    </message>
    <message>
        <source>Передаю приветы:</source>
        <translation>Greetings go to:</translation>
    </message>
    <message>
        <source>И всем, кого не перечислил!</source>
        <translation>And to everyone I haven&apos;t listed!</translation>
    </message>
    <message>
        <source>Tovrate - Индикатор</source>
        <translation>Tovrate - Indicator</translation>
    </message>
    <message>
        <source>Лампочки Scroll Lock на клавиатуре программа здесь не нашла, так что мигать будет только индикатор в окне программы.</source>
        <translation>The program found no Scroll Lock lamp on the keyboard here, so only the indicator in the program&apos;s window will blink.</translation>
    </message>
    <message>
        <source>Лампочку Scroll Lock на клавиатуре программа нашла, но включать и выключать её не может: у программы нет права записи в неё. Индикатор в окне программы работает как обычно.<byte value="xd"/><byte value="xd"/>Чтобы мигала и лампочка на клавиатуре, нужно правило udev 70-tovrate-scrolllock.rules (его ставит установка программы) и членство в группе plugdev.</source>
        <translation>The program found the Scroll Lock lamp on the keyboard but cannot switch it on and off: the program may not write to it. The indicator in the program&apos;s window works as usual.<byte value="xd"/><byte value="xd"/>For the keyboard&apos;s lamp to blink too, you need the udev rule 70-tovrate-scrolllock.rules (the program&apos;s install puts it in place) and membership of the plugdev group.</translation>
    </message>
    <message>
        <source>Лампочку Scroll Lock на клавиатуре здесь нельзя включать и выключать: в сеансе Wayland программа делает это через logind, а logind не дал этому сеансу доступа к ней (сеанс не активен, удалённый или другого пользователя). Индикатор в окне программы работает как обычно.<byte value="xd"/><byte value="xd"/>Чтобы мигала и лампочка на клавиатуре, нужен активный сеанс за этим компьютером, либо правило udev 70-tovrate-scrolllock.rules (его ставит установка программы) и членство в группе plugdev, либо сеанс X11.</source>
        <translation>The Scroll Lock lamp on the keyboard cannot be switched on and off here: in a Wayland session the program does it through logind, and logind gave this session no access to it (the session is not active, is remote or is another user&apos;s). The indicator in the program&apos;s window works as usual.<byte value="xd"/><byte value="xd"/>For the keyboard&apos;s lamp to blink too, you need an active session at this computer, or the udev rule 70-tovrate-scrolllock.rules (the program&apos;s install puts it in place) and membership of the plugdev group, or an X11 session.</translation>
    </message>
    <message>
        <source>Лампочку Scroll Lock на клавиатуре больше нельзя включать и выключать: logind отказал программе или не ответил ей. Индикатор в окне программы работает как обычно.<byte value="xd"/><byte value="xd"/>Чтобы мигала и лампочка на клавиатуре, нужно правило udev 70-tovrate-scrolllock.rules (его ставит установка программы) и членство в группе plugdev.</source>
        <translation>The Scroll Lock lamp on the keyboard can no longer be switched on and off: logind refused the program or did not answer it. The indicator in the program&apos;s window works as usual.<byte value="xd"/><byte value="xd"/>For the keyboard&apos;s lamp to blink too, you need the udev rule 70-tovrate-scrolllock.rules (the program&apos;s install puts it in place) and membership of the plugdev group.</translation>
    </message>
    <message>
        <source>Не удалось узнать длину фильма из файла</source>
        <translation>Could not learn the film&apos;s length from the file</translation>
    </message>
    <message>
        <source>файл не сообщает длину фильма</source>
        <translation>the file does not tell the film&apos;s length</translation>
    </message>
    <message>
        <source>фильм длиннее 99:59:59</source>
        <translation>the film is longer than 99:59:59</translation>
    </message>
</context>
</TS>
