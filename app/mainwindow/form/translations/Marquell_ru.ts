<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CBarrierConfiguration</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>  Check Point N%1</source>
        <translation>  Контрольная точка №%1</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Въезд</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Choose&lt;br/&gt;video channel&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Выберите&lt;br/&gt;видеоканал&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Choose&lt;br/&gt;recognition zone&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Выберите&lt;br/&gt;зону распознавания&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Opening method</source>
        <translation>Способ открытия</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>Automatic for all</source>
        <translation>Автоматически для всех</translation>
    </message>
    <message>
        <source>Automatic for allowed only</source>
        <translation>Автоматически только для разрешённых</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выезд</translation>
    </message>
    <message>
        <source>Barrier closing</source>
        <translation>Закрытие шлагбаума</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>Close after</source>
        <translation>Закрыть через</translation>
    </message>
    <message>
        <source>10 s</source>
        <translation>10 с</translation>
    </message>
    <message>
        <source>20 s</source>
        <translation>20 с</translation>
    </message>
    <message>
        <source>30 s</source>
        <translation>30 с</translation>
    </message>
    <message>
        <source>40 s</source>
        <translation>40 с</translation>
    </message>
    <message>
        <source>60 s</source>
        <translation>60 с</translation>
    </message>
    <message>
        <source>120 s</source>
        <translation>120 с</translation>
    </message>
    <message>
        <source>By photoelectric detectors</source>
        <translation>По фотодатчикам</translation>
    </message>
    <message>
        <source>By adjacent recognition zones</source>
        <translation>По соседним зонам распознавания</translation>
    </message>
    <message>
        <source>After passing through zone</source>
        <translation>После проезда через зону</translation>
    </message>
    <message>
        <source>Determine direction</source>
        <translation>Определение направления</translation>
    </message>
    <message>
        <source>By recognition zones</source>
        <translation>По зонам распознавания</translation>
    </message>
    <message>
        <source>Connection settings: Barrier N%1</source>
        <translation>Настройки подключения: шлагбаум №%1</translation>
    </message>
    <message>
        <source>Opening settings</source>
        <translation>Настройки открытия</translation>
    </message>
    <message>
        <source>Ostrin output</source>
        <translation>Выход Ostrin</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>0.5 s</source>
        <translation>0,5 с</translation>
    </message>
    <message>
        <source>1 s</source>
        <translation>1 с</translation>
    </message>
    <message>
        <source>2 s</source>
        <translation>2 с</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Discrete logic</source>
        <translation>Дискретная логика</translation>
    </message>
    <message>
        <source>Closing settings</source>
        <translation>Настройки закрытия</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Photoelectric detector N1</source>
        <translation>Фотодатчик №1</translation>
    </message>
    <message>
        <source>Photoelectric detector N2</source>
        <translation>Фотодатчик №2</translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation>Сбросить на значения по умолчанию</translation>
    </message>
    <message>
        <source>Isn&apos;t connected</source>
        <translation>Не подключён</translation>
    </message>
    <message>
        <source>Zone %1</source>
        <translation>Зона %1</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Канал %1</translation>
    </message>
</context>
<context>
    <name>CDlgChangePassword</name>
    <message>
        <source>Change password</source>
        <translation>Сменить пароль</translation>
    </message>
    <message>
        <source>Old password</source>
        <translation>Старый пароль</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Новый пароль</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Подтверждение пароля</translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation>Аутентификация</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Incorrect password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Incorrect old password</source>
        <translation>Неверный старый пароль</translation>
    </message>
</context>
<context>
    <name>CEditNumberDialog</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Car number</source>
        <translation>Номер машины</translation>
    </message>
    <message>
        <source>Plate number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Владелец</translation>
    </message>
</context>
<context>
    <name>CHistoryTableModel</name>
    <message>
        <source>Unidentified</source>
        <translation>Не определено</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Въезд</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выезд</translation>
    </message>
    <message>
        <source>Attempt to enter</source>
        <translation>Попытка въезда</translation>
    </message>
    <message>
        <source>Attempt to exit</source>
        <translation>Попытка выезда</translation>
    </message>
    <message>
        <source>Repeated entry</source>
        <translation>Повторный въезд</translation>
    </message>
    <message>
        <source>Unknown movement</source>
        <translation>Неизвестное движение</translation>
    </message>
    <message>
        <source>Not configured</source>
        <translation>Не настроено</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>Разрешён</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Запрещён</translation>
    </message>
    <message>
        <source>Violater</source>
        <translation>Нарушитель</translation>
    </message>
    <message>
        <source>Unknown action</source>
        <translation>Неизвестное действие</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Дата/время</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Зона</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Фото</translation>
    </message>
    <message>
        <source>Check Point</source>
        <translation>КПП</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Въезд</translation>
    </message>
    <message>
        <source>Technical Data</source>
        <translation>Технические данные</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Time:		%1
</source>
        <translation>Время:		%1
</translation>
    </message>
    <message>
        <source>Channel		%1
</source>
        <translation>Канал		%1
</translation>
    </message>
    <message>
        <source>Zone		%1
</source>
        <translation>Зона		%1
</translation>
    </message>
    <message>
        <source>Number		%1
</source>
        <translation>Номер		%1
</translation>
    </message>
    <message>
        <source>Check Point	%1
</source>
        <translation>КПП		%1
</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Не определено</translation>
    </message>
    <message>
        <source>Direction	%1
</source>
        <translation>Направление	%1
</translation>
    </message>
    <message>
        <source>Entry	%1
</source>
        <translation>Въезд	%1
</translation>
    </message>
    <message>
        <source>Description	%1
</source>
        <translation>Описание	%1
</translation>
    </message>
    <message>
        <source>not in a database</source>
        <translation>нет в базе</translation>
    </message>
</context>
<context>
    <name>CLineSettingsDialog</name>
    <message>
        <source>Archive configuration</source>
        <translation>Настройка архива</translation>
    </message>
    <message>
        <source>Select observer.exe</source>
        <translation>Выберите observer.exe</translation>
    </message>
    <message>
        <source>Full path to observer.exe</source>
        <translation>Полный путь к observer.exe</translation>
    </message>
    <message>
        <source>Click here to open dialog for setting path to oobserver.exe</source>
        <translation>Нажмите, чтобы открыть диалог выбора пути к observer.exe</translation>
    </message>
    <message>
        <source>Line&apos;s server IP address</source>
        <translation>IP-адрес сервера Line</translation>
    </message>
    <message>
        <source>Line&apos;s server ip address. If not given, will attempt to connect to 127.0.0.1</source>
        <translation>IP-адрес сервера Line. Если не задан, будет выполнена попытка подключения к 127.0.0.1</translation>
    </message>
    <message>
        <source>Line&apos;s server port</source>
        <translation>Порт сервера Line</translation>
    </message>
    <message>
        <source>Default connection port 9779.</source>
        <translation>Порт подключения по умолчанию 9779.</translation>
    </message>
    <message>
        <source>default</source>
        <translation>по умолчанию</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Default name to the Line archive is guard (limited access).</source>
        <translation>Имя по умолчанию для архива Line — guard (ограниченный доступ).</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Password for user. By default - empty.</source>
        <translation>Пароль пользователя. По умолчанию пустой.</translation>
    </message>
    <message>
        <source>PreBuffer</source>
        <translation>Предбуфер</translation>
    </message>
    <message>
        <source>Number of seconds before event</source>
        <translation>Число секунд до события</translation>
    </message>
    <message>
        <source>ObServer.exe parameters for access &quot;Line&quot; archive:</source>
        <translation>Параметры ObServer.exe для доступа к архиву &quot;Line&quot;:</translation>
    </message>
    <message>
        <source>- for one channel</source>
        <translation>- для одного канала</translation>
    </message>
    <message>
        <source>- for all accessible channels</source>
        <translation>- для всех доступных каналов</translation>
    </message>
    <message>
        <source>Choose observer.exe ...</source>
        <translation>Выберите observer.exe ...</translation>
    </message>
    <message>
        <source>ObServer executable (*.exe);;All files (*)</source>
        <translation>Программа ObServer (*.exe);;Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>CMainWidget</name>
    <message>
        <source>Marquell</source>
        <translation>Marquell</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Камеры</translation>
    </message>
    <message>
        <source>   Video Channel 1</source>
        <translation>   Видеоканал 1</translation>
    </message>
    <message>
        <source>    Video Channel 2</source>
        <translation>    Видеоканал 2</translation>
    </message>
    <message>
        <source>The number of cars</source>
        <translation>Количество машин</translation>
    </message>
    <message>
        <source>Change the number of cars</source>
        <translation>Изменить количество машин</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;Warning! There is no free space on the device %1!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;Внимание! На устройстве %1 нет свободного места!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Open screenshots folder</source>
        <translation>Открыть папку снимков</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Результаты</translation>
    </message>
    <message>
        <source>Snapshot:</source>
        <translation>Снимок:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Описание:</translation>
    </message>
    <message>
        <source>Description is not available.</source>
        <translation>Описание недоступно.</translation>
    </message>
    <message>
        <source>Clear history</source>
        <translation>Очистить историю</translation>
    </message>
    <message>
        <source>Add to database</source>
        <translation>Добавить в базу</translation>
    </message>
    <message>
        <source>Car number plates database</source>
        <translation>База номеров</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Reset filter</source>
        <translation>Сбросить фильтр</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Сменить пароль</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Import from Excel</source>
        <translation>Импорт из Excel</translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation>Экспорт в Excel</translation>
    </message>
    <message>
        <source>Cancel all changes</source>
        <translation>Отменить все изменения</translation>
    </message>
    <message>
        <source>Save all changes</source>
        <translation>Сохранить все изменения</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Отчёты</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Language of Marquell interface</source>
        <translation>Язык интерфейса Marquell</translation>
    </message>
    <message>
        <source>Language of interface</source>
        <translation>Язык интерфейса</translation>
    </message>
    <message>
        <source>Change language of interface</source>
        <translation>Сменить язык интерфейса</translation>
    </message>
    <message>
        <source>Revision %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>Save screenshots</source>
        <translation>Сохранять снимки</translation>
    </message>
    <message>
        <source>Screenshots saving path:</source>
        <translation>Папка снимков:</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Выбрать папку</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>Remove screenshots older than</source>
        <translation>Удалять снимки старше</translation>
    </message>
    <message>
        <source>  day(s)</source>
        <translation>  дн.</translation>
    </message>
    <message>
        <source>Enable Parking functions</source>
        <translation>Включить функции парковки</translation>
    </message>
    <message>
        <source>Total Parking Places</source>
        <translation>Всего парковочных мест</translation>
    </message>
    <message>
        <source>Set Tarn test mode</source>
        <translation>Тестовый режим распознавания</translation>
    </message>
    <message>
        <source>Reload scripts</source>
        <translation>Перезагрузить сценарии</translation>
    </message>
    <message>
        <source>Video Channel 1</source>
        <translation>Видеоканал 1</translation>
    </message>
    <message>
        <source>Video Channel 2</source>
        <translation>Видеоканал 2</translation>
    </message>
    <message>
        <source>Barrier 1</source>
        <translation>Шлагбаум 1</translation>
    </message>
    <message>
        <source>Barrier 2</source>
        <translation>Шлагбаум 2</translation>
    </message>
    <message>
        <source>Determine direction</source>
        <translation>Определение направления</translation>
    </message>
    <message>
        <source>Access control system</source>
        <translation>СКУД</translation>
    </message>
    <message>
        <source>Settings for sending data to ACS</source>
        <translation>Передача данных в СКУД</translation>
    </message>
    <message>
        <source>send data to ACS</source>
        <translation>передавать данные в СКУД</translation>
    </message>
    <message>
        <source>Serial Port Settings</source>
        <translation>Настройки последовательного порта</translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>Биты данных</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>Стоповые биты</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Чётность</translation>
    </message>
    <message>
        <source>No parity</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Чёт</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Нечёт</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Маркер</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Пробел</translation>
    </message>
    <message>
        <source>Test Sending</source>
        <translation>Пробная передача</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Въезд</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выезд</translation>
    </message>
    <message>
        <source>Undeterminated</source>
        <translation>Не определено</translation>
    </message>
    <message>
        <source>Car number plate</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>ACS report summary</source>
        <translation>Журнал СКУД</translation>
    </message>
    <message>
        <source>Integration</source>
        <translation>Интеграция</translation>
    </message>
    <message>
        <source>Tiny lan controller</source>
        <translation>Сетевой контроллер Tiny</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>TCP port</source>
        <translation>TCP-порт</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Очистить всё</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;Settings were changed&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;Настройки изменены&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>Update Filter</source>
        <translation>Обновить фильтр</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Enable send data to ACS via serial connection</source>
        <translation>Передавать данные в СКУД через последовательный порт</translation>
    </message>
    <message>
        <source>Videostream isn&apos;t connected</source>
        <translation>Видеопоток не подключён</translation>
    </message>
    <message>
        <source>Videostream
isn&apos;t
connected</source>
        <translation>Видеопоток
не
подключён</translation>
    </message>
    <message>
        <source>Can not get access to &quot;All Users&apos;s Application Data&quot; folder!
</source>
        <translation>Нет доступа к папке &quot;Application Data&quot; всех пользователей!
</translation>
    </message>
    <message>
        <source>Can not create folder %1!</source>
        <translation>Не удалось создать папку %1!</translation>
    </message>
    <message>
        <source>Can not read folder %1!</source>
        <translation>Не удалось прочитать папку %1!</translation>
    </message>
    <message>
        <source>Can not create configuration object</source>
        <translation>Не удалось создать объект конфигурации</translation>
    </message>
    <message>
        <source>Can not get access to &quot;My Documents&quot; folder!
</source>
        <translation>Нет доступа к папке &quot;Мои документы&quot;!
</translation>
    </message>
    <message>
        <source>Error: command line parameters.</source>
        <translation>Ошибка: параметры командной строки.</translation>
    </message>
    <message>
        <source>No video channel for the test run.</source>
        <translation>Нет видеоканала для тестового прогона.</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>Can not write the report %1</source>
        <translation>Не удалось записать отчёт %1</translation>
    </message>
    <message>
        <source>Can not test %1</source>
        <translation>Не удалось протестировать %1</translation>
    </message>
</context>
<context>
    <name>COpenVideoFile</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Open video file</source>
        <translation>Открыть видеофайл</translation>
    </message>
    <message>
        <source>s</source>
        <translation>с</translation>
    </message>
    <message>
        <source>Cycled</source>
        <translation>По кругу</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>задержка</translation>
    </message>
    <message>
        <source>Open Video</source>
        <translation>Открыть видео</translation>
    </message>
    <message>
        <source>Video Files (*.avi *.mp4)</source>
        <translation>Видеофайлы (*.avi *.mp4)</translation>
    </message>
</context>
<context>
    <name>CReportV2</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>from</source>
        <translation>с</translation>
    </message>
    <message>
        <source>to</source>
        <translation>по</translation>
    </message>
    <message>
        <source>Video channel 1</source>
        <translation>Видеоканал 1</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Zone 1</source>
        <translation>Зона 1</translation>
    </message>
    <message>
        <source>Video channel 2</source>
        <translation>Видеоканал 2</translation>
    </message>
    <message>
        <source>Zone 2</source>
        <translation>Зона 2</translation>
    </message>
    <message>
        <source>Zone 3</source>
        <translation>Зона 3</translation>
    </message>
    <message>
        <source>Zone 4</source>
        <translation>Зона 4</translation>
    </message>
    <message>
        <source>Check Point</source>
        <translation>КПП</translation>
    </message>
    <message>
        <source>Check point 1</source>
        <translation>КПП 1</translation>
    </message>
    <message>
        <source>Check point 2</source>
        <translation>КПП 2</translation>
    </message>
    <message>
        <source>Entry rules</source>
        <translation>Правила въезда</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>Разрешён</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Запрещён</translation>
    </message>
    <message>
        <source>Violators</source>
        <translation>Нарушители</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>Direction unidentified</source>
        <translation>Направление не определено</translation>
    </message>
    <message>
        <source>Entered</source>
        <translation>Въехали</translation>
    </message>
    <message>
        <source>Exited</source>
        <translation>Выехали</translation>
    </message>
    <message>
        <source>Tried to enter</source>
        <translation>Пытались въехать</translation>
    </message>
    <message>
        <source>Tried to exit</source>
        <translation>Пытались выехать</translation>
    </message>
    <message>
        <source>Repeated entry</source>
        <translation>Повторный въезд</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>All values</source>
        <translation>Все значения</translation>
    </message>
    <message>
        <source>On territory</source>
        <translation>На территории</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Enter the number plate number or a part of it. Use only latin characters.</source>
        <translation>Введите номер или его часть. Только латинские буквы.</translation>
    </message>
    <message>
        <source>Generate report</source>
        <translation>Построить отчёт</translation>
    </message>
    <message>
        <source>Add to database</source>
        <translation>Добавить в базу</translation>
    </message>
    <message>
        <source>Record count</source>
        <translation>Записей</translation>
    </message>
    <message>
        <source>Cars passed</source>
        <translation>Проехало машин</translation>
    </message>
    <message>
        <source>through Video Channel N1</source>
        <translation>через видеоканал №1</translation>
    </message>
    <message>
        <source>through Zone 1</source>
        <translation>через зону 1</translation>
    </message>
    <message>
        <source>through Zone 2</source>
        <translation>через зону 2</translation>
    </message>
    <message>
        <source>through Zone 3</source>
        <translation>через зону 3</translation>
    </message>
    <message>
        <source>through Zone 4</source>
        <translation>через зону 4</translation>
    </message>
    <message>
        <source>through Video Channel N2</source>
        <translation>через видеоканал №2</translation>
    </message>
    <message>
        <source>through check point N1</source>
        <translation>через КПП №1</translation>
    </message>
    <message>
        <source>through check point N2</source>
        <translation>через КПП №2</translation>
    </message>
    <message>
        <source>Cars</source>
        <translation>Машины</translation>
    </message>
    <message>
        <source>entered</source>
        <translation>въехали</translation>
    </message>
    <message>
        <source>tried to enter</source>
        <translation>пытались въехать</translation>
    </message>
    <message>
        <source>exited</source>
        <translation>выехали</translation>
    </message>
    <message>
        <source>tried to exit</source>
        <translation>пытались выехать</translation>
    </message>
    <message>
        <source>direction unidentified</source>
        <translation>направление не определено</translation>
    </message>
    <message>
        <source>were on territory</source>
        <translation>были на территории</translation>
    </message>
    <message>
        <source>on territory now</source>
        <translation>сейчас на территории</translation>
    </message>
    <message>
        <source>didn&apos;t enter</source>
        <translation>не въехали</translation>
    </message>
    <message>
        <source>reentered</source>
        <translation>въехали повторно</translation>
    </message>
    <message>
        <source>cars/hours</source>
        <translation>машин/час</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Въезд</translation>
    </message>
    <message>
        <source>denied</source>
        <translation>запрещён</translation>
    </message>
    <message>
        <source>allowed</source>
        <translation>разрешён</translation>
    </message>
    <message>
        <source>violators</source>
        <translation>нарушители</translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation>Экспорт в Excel</translation>
    </message>
</context>
<context>
    <name>CResultView</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Description is not available.</source>
        <translation>Описание недоступно.</translation>
    </message>
    <message>
        <source>Press here to save columns widths</source>
        <translation>Нажмите, чтобы сохранить ширину столбцов</translation>
    </message>
</context>
<context>
    <name>CTopRightCorner</name>
    <message>
        <source>Shift+F1 - Go to the website</source>
        <translation>Shift+F1 – перейти на сайт</translation>
    </message>
    <message>
        <source>F1 - HELP file</source>
        <translation>F1 – справка</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>I/O Module connected</source>
        <translation>Модуль ввода-вывода подключён</translation>
    </message>
    <message>
        <source>I/O Module disconnected</source>
        <translation>Модуль ввода-вывода отключён</translation>
    </message>
    <message>
        <source>I/O Module authentication error</source>
        <translation>Модуль ввода-вывода: ошибка аутентификации</translation>
    </message>
    <message>
        <source>I/O Module parameters error</source>
        <translation>Модуль ввода-вывода: ошибка параметров</translation>
    </message>
    <message>
        <source>I/O Module HTTP error</source>
        <translation>Модуль ввода-вывода: ошибка HTTP</translation>
    </message>
</context>
<context>
    <name>CVideoChannelConfiguration</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Video channel configuration</source>
        <translation>Настройка видеоканала</translation>
    </message>
    <message>
        <source>RTSP source</source>
        <translation>Источник RTSP</translation>
    </message>
    <message>
        <source>Camera / DVR</source>
        <translation>Камера / видеорегистратор</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Network port</source>
        <translation>Сетевой порт</translation>
    </message>
    <message>
        <source>By default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Поток</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Camera direction</source>
        <translation>Направление камеры</translation>
    </message>
    <message>
        <source>Camera is pointing at entry</source>
        <translation>Камера направлена на въезд</translation>
    </message>
    <message>
        <source>Camera is pointing at exit</source>
        <translation>Камера направлена на выезд</translation>
    </message>
    <message>
        <source>Archive player</source>
        <translation>Проигрыватель архива</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Recognition settings</source>
        <translation>Настройки распознавания</translation>
    </message>
    <message>
        <source>Enable zone</source>
        <translation>Включить зону</translation>
    </message>
    <message>
        <source>Set zone</source>
        <translation>Задать зону</translation>
    </message>
    <message>
        <source>Number plate size in the frame, min</source>
        <translation>Размер номера в кадре, мин.</translation>
    </message>
    <message>
        <source>Number plate size in the frame, max</source>
        <translation>Размер номера в кадре, макс.</translation>
    </message>
    <message>
        <source>Recognition sensitivity</source>
        <translation>Чувствительность распознавания</translation>
    </message>
    <message>
        <source>Interval of number plate loss</source>
        <translation>Интервал потери номера</translation>
    </message>
    <message>
        <source>Reset all zones</source>
        <translation>Сбросить все зоны</translation>
    </message>
    <message>
        <source>Test mode recognition</source>
        <translation>Тестовый режим распознавания</translation>
    </message>
    <message>
        <source>Unstable video channel ...</source>
        <translation>Нестабильный видеоканал ...</translation>
    </message>
    <message>
        <source>Decoder errors ...</source>
        <translation>Ошибки декодера ...</translation>
    </message>
    <message>
        <source>Can not decode video ...</source>
        <translation>Не удаётся декодировать видео ...</translation>
    </message>
    <message>
        <source>No connection ...</source>
        <translation>Нет подключения ...</translation>
    </message>
    <message>
        <source>Connection established ...</source>
        <translation>Подключение установлено ...</translation>
    </message>
    <message>
        <source>Zone %1</source>
        <translation>Зона %1</translation>
    </message>
    <message>
        <source>main</source>
        <translation>основной</translation>
    </message>
    <message>
        <source>sub</source>
        <translation>дополнительный</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычное</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Исходное</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкое</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Минимальное</translation>
    </message>
    <message>
        <source>DVR</source>
        <translation>Видеорегистратор</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Source database was damaged!</source>
        <translation>База источников повреждена!</translation>
    </message>
    <message>
        <source>stream %1</source>
        <translation>поток %1</translation>
    </message>
    <message>
        <source>Invalid RTSP URL!</source>
        <translation>Неверный адрес RTSP!</translation>
    </message>
    <message>
        <source>Can not resolve name &apos;%1&apos;.
Check settings.</source>
        <translation>Не удаётся разрешить имя &apos;%1&apos;.
Проверьте настройки.</translation>
    </message>
    <message>
        <source>This zone is engaged in check point N%1.
Remove it from check point configuration?</source>
        <translation>Эта зона используется в контрольной точке №%1.
Удалить её из настроек контрольной точки?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Some of zones are engaged in check points.
Remove them from check point configurations?</source>
        <translation>Некоторые зоны используются в контрольных точках.
Удалить их из настроек контрольных точек?</translation>
    </message>
    <message>
        <source>%1 px, </source>
        <translation>%1 пикс., </translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Attention!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>Application already started.</source>
        <translation>Приложение уже запущено.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unidentified</source>
        <translation>Не определено</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Въезд</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выезд</translation>
    </message>
    <message>
        <source>Attempt to enter</source>
        <translation>Попытка въезда</translation>
    </message>
    <message>
        <source>Attempt to exit</source>
        <translation>Попытка выезда</translation>
    </message>
    <message>
        <source>Unknown movement</source>
        <translation>Неизвестное движение</translation>
    </message>
    <message>
        <source>Violater</source>
        <translation>Нарушитель</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Запрещён</translation>
    </message>
    <message>
        <source>Not configured</source>
        <translation>Не настроено</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>Разрешён</translation>
    </message>
    <message>
        <source>Unknown action</source>
        <translation>Неизвестное действие</translation>
    </message>
    <message>
        <source>Undetermined </source>
        <translation>Не определено </translation>
    </message>
    <message>
        <source> Exited </source>
        <translation> Выехал </translation>
    </message>
    <message>
        <source> On the territory : %1</source>
        <translation> На территории : %1</translation>
    </message>
    <message>
        <source> Didn&apos;t enter</source>
        <translation> Не въехал</translation>
    </message>
    <message>
        <source>Repeated entry
%1</source>
        <translation>Повторный въезд
%1</translation>
    </message>
    <message>
        <source>Repeated entry</source>
        <translation>Повторный въезд</translation>
    </message>
    <message>
        <source>--- not in a database ---</source>
        <translation>--- нет в базе ---</translation>
    </message>
</context>
</TS>
