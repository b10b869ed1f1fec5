-- Profile linking, the support list of businesses and the demand statistics.

-- The caller's claims, as the gateway hands them to SQL.
create or replace function fn_lp_jwt_claims() returns jsonb
language sql stable as $$
  select coalesce(nullif(current_setting('request.jwt.claims', true), ''), '{}')::jsonb
$$;

-- Linking re-keys the profile through fn_lp_rekey_profile (one transaction; the owned businesses and staff
-- rows follow through their foreign keys). Only the caller may link to itself, and only a profile whose
-- e-mail or telephone the caller's token carries as verified.
create or replace function fn_vincular_perfil_email(p_nuevo_uid text, p_email text) returns text
language plpgsql as $$
declare
  v_claims jsonb := fn_lp_jwt_claims();
  v_email text := btrim(coalesce(p_email, ''));
begin
  if v_claims ->> 'sub' is distinct from p_nuevo_uid then
    raise exception 'Solo puedes vincular tu propio usuario' using errcode = '42501';
  end if;
  if v_email = '' or lower(v_claims ->> 'email') is distinct from lower(v_email)
     or coalesce((v_claims ->> 'email_verified')::boolean, false) is false then
    raise exception 'El correo no está verificado para este usuario' using errcode = '42501';
  end if;
  return fn_lp_rekey_profile((select id from profiles where lower(email) = lower(v_email) and id <> p_nuevo_uid
                              order by created_at limit 1), p_nuevo_uid);
end
$$;

create or replace function fn_vincular_perfil_telefono(p_nuevo_uid text, p_telefono text) returns text
language plpgsql as $$
declare
  v_claims jsonb := fn_lp_jwt_claims();
  v_digitos text := right(regexp_replace(coalesce(p_telefono, ''), '\D', '', 'g'), 10);
begin
  if v_claims ->> 'sub' is distinct from p_nuevo_uid then
    raise exception 'Solo puedes vincular tu propio usuario' using errcode = '42501';
  end if;
  if length(v_digitos) < 10
     or right(regexp_replace(coalesce(v_claims ->> 'phone_number', ''), '\D', '', 'g'), 10) <> v_digitos then
    raise exception 'El teléfono no está verificado para este usuario' using errcode = '42501';
  end if;
  return fn_lp_rekey_profile((select id from profiles
                              where right(regexp_replace(telefono, '\D', '', 'g'), 10) = v_digitos
                                and id <> p_nuevo_uid
                              order by created_at limit 1), p_nuevo_uid);
end
$$;

-- Every business, for the platform's support staff only.
create or replace function fn_superadmin_obtener_negocios_soporte() returns jsonb
language plpgsql stable as $$
begin
  if not exists (select 1 from profiles where id = fn_lp_jwt_claims() ->> 'sub' and rol = 'super_admin') then
    raise exception 'Solo el soporte de la plataforma puede ver todos los negocios' using errcode = '42501';
  end if;
  return coalesce((select jsonb_agg(to_jsonb(n) order by n.nombre) from negocios n), '[]'::jsonb);
end
$$;

-- Average orders per weekday (0 = Sunday) and hour over the last eight weeks, in the business's local time.
create or replace function fn_obtener_estadisticas_demanda_historica(p_id_negocio text) returns jsonb
language sql stable as $$
  select coalesce(jsonb_agg(jsonb_build_object('dia_semana', dia_semana, 'hora', hora,
                                               'promedio_pedidos', round(total / 8.0, 2))
                            order by dia_semana, hora), '[]'::jsonb)
  from (select extract(dow from v.creado_en at time zone 'America/Mexico_City')::int as dia_semana,
               extract(hour from v.creado_en at time zone 'America/Mexico_City')::int as hora,
               count(*) as total
        from ventas v
        where v.id_negocio = p_id_negocio and v.creado_en >= now() - interval '56 days'
        group by 1, 2) t
$$;

